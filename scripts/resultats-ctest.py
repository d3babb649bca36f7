#!/usr/bin/env python3
"""The results of one CTest run, from the JUnit file CTest wrote (ctest --output-junit), for
test.sh: a first line "PASSED FAILED SKIPPED", then a line for each test that did not pass:

    échoué<TAB>NAME
    sauté<TAB>NAME<TAB>REASON

A test skipped by its own choice (its skip code, or GoogleTest's GTEST_SKIP, which CTest
sees through its skip expression) or disabled counts as skipped, with the reason the test
printed: the line after GoogleTest's "Skipped", or else the test's last line. A test that
could not be started at all (its program missing) failed.

    resultats-ctest.py FICHIER.xml
"""
import sys
import xml.etree.ElementTree as ET


def raison(sortie, message):
    """The reason a skipped test gives, in one line."""
    lignes = [ligne.strip() for ligne in sortie.splitlines() if ligne.strip()]
    for i, ligne in enumerate(lignes):
        if ligne.endswith(": Skipped") and i + 1 < len(lignes) and \
                not lignes[i + 1].startswith("[  SKIPPED ]"):
            return lignes[i + 1]
    lignes = [ligne for ligne in lignes if not ligne.startswith("[")]
    return lignes[-1] if lignes else message


try:
    suite = ET.parse(sys.argv[1]).getroot()
except (OSError, ET.ParseError) as erreur:
    sys.exit(f"resultats-ctest.py : {sys.argv[1]} illisible : {erreur}")
reussis = echoues = sautes = 0
details = []
for essai in suite.iter("testcase"):
    nom = essai.get("name", "?")
    statut = essai.get("status")
    sortie = essai.findtext("system-out") or ""
    saut = essai.find("skipped")
    if statut == "run":
        reussis += 1
    elif statut == "disabled":
        sautes += 1
        details.append(f"sauté\t{nom}\tdésactivé")
    elif statut == "notrun" and saut is not None and \
            saut.get("message", "").startswith("SKIP_"):
        sautes += 1
        details.append(f"sauté\t{nom}\t{raison(sortie, saut.get('message', ''))}")
    else:
        echoues += 1
        details.append(f"échoué\t{nom}")
print(reussis, echoues, sautes)
for ligne in details:
    print(ligne)
