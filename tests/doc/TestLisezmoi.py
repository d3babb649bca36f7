#!/usr/bin/env python3
"""The user guide, LISEZMOI.md, as a user follows it: every command of its ```console blocks
(the lines after "$ ") runs, in order, in one bash session whose home is a fresh folder, and
what it prints (standard output and error together) must be the lines shown under it. A line
"…" stands for any number of lines. The home folder shows as /home/vous.

Stand-ins, the only ones: the build commands are replaced by the build under test (its folder
for build/release), since building again would only take time. The ```sh blocks are run as
root on a system (the package); they are listed, not run, here, and none of them pipes into su
or sudo (su would read the password from the pipe).

No command leaves the lexicon the installed program reads with a fault that its own check
(vbnum-cli --verifier) finds: the guide's examples of faults are made on copies.

    TestLisezmoi.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import subprocess
import sys
import tempfile

source, construction = sys.argv[1], sys.argv[2]
with open(os.path.join(source, "LISEZMOI.md"), encoding="utf-8") as f:
    guide = f.read()

CONSTRUIRE = "cmake --preset release && cmake --build --preset release"
LEXIQUE = ".local/lib/vbnum/Vbnum.ini"  # the lexicon of the install into the home
commandes = []  # (command, expected lines)
for bloc in re.findall(r"^```console\n(.*?)^```$", guide, re.S | re.M):
    for ligne in bloc.splitlines():
        if ligne.startswith("$ "):
            commandes.append((ligne[2:], []))
        elif commandes:
            commandes[-1][1].append(ligne)
        else:
            sys.exit(f"ÉCHEC : une ligne de sortie sans commande : {ligne!r}")
racine = re.findall(r"^```sh\n(.*?)^```$", guide, re.S | re.M)

with tempfile.TemporaryDirectory(prefix="vbnum-lisezmoi.") as travail:
    maison = os.path.join(travail, "maison")
    os.mkdir(maison)
    # Debian's own ~/.profile, in what matters here: ~/.local/bin on the PATH when it exists.
    with open(os.path.join(maison, ".profile"), "w", encoding="utf-8") as f:
        f.write('if [ -d "$HOME/.local/bin" ] ; then\n    PATH="$HOME/.local/bin:$PATH"\nfi\n')
    # Each command sees the status of the one before it, as "echo $?" in the guide expects.
    script = ["set +e", f"cd '{source}'", "statut=0"]
    for i, (commande, _) in enumerate(commandes):
        if commande == CONSTRUIRE:
            commande = "true"
        commande = commande.replace("build/release", construction)
        script.append(f"printf '\\n@@@{i}@@@\\n'; (exit $statut)")
        script.append(f"{{ {commande}\n}} 2>&1; statut=$?")
        script.append(f'[ ! -f "$HOME/{LEXIQUE}" ] || "$HOME/.local/bin/vbnum-cli" --verifier '
                      f'>/dev/null 2>&1 || echo {i} >>"$TMPDIR/fautifs"')
    # After the guide's uninstall steps, nothing the install wrote is left.
    script.append("printf '\\n@@@FIN@@@\\n'; find \"$HOME/.local\" ! -type d")
    chemin = ":".join(d for d in os.environ["PATH"].split(":") if ".local/bin" not in d)
    environnement = {"HOME": maison, "PATH": chemin, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                     "TMPDIR": travail}
    sortie = subprocess.run(["bash", "-c", "\n".join(script)], capture_output=True,
                            env=environnement, text=True, errors="replace").stdout
    sortie = sortie.replace(maison, "/home/vous")
    morceaux = re.split(r"\n@@@(?:\d+|FIN)@@@\n", sortie)[1:]
    reste = morceaux.pop().split()
    fautifs = []
    if os.path.exists(os.path.join(travail, "fautifs")):
        with open(os.path.join(travail, "fautifs"), encoding="utf-8") as f:
            fautifs = [int(ligne) for ligne in f.read().split()]

echecs = 0
if len(morceaux) != len(commandes):
    sys.exit(f"ÉCHEC : {len(commandes)} commandes, {len(morceaux)} sorties :\n{sortie}")


def concorde(attendu, obtenu):
    """True when the lines match, each "…" standing for any number of lines."""
    if not attendu:
        return not obtenu
    if attendu[0] == "…":
        return any(concorde(attendu[1:], obtenu[k:]) for k in range(len(obtenu) + 1))
    return bool(obtenu) and attendu[0] == obtenu[0] and concorde(attendu[1:], obtenu[1:])


for (commande, attendu), morceau in zip(commandes, morceaux):
    obtenu = morceau.split("\n")
    if obtenu[-1] == "":
        obtenu.pop()
    if not concorde(attendu, obtenu):
        echecs += 1
        print(f"ÉCHEC : $ {commande}\n--- attendu\n" + "\n".join(attendu) +
              "\n--- obtenu\n" + "\n".join(obtenu), file=sys.stderr)

for i in fautifs:
    echecs += 1
    print(f"ÉCHEC : après $ {commandes[i][0]}\nle lexique ~/{LEXIQUE} a une faute que "
          "vbnum-cli --verifier trouve", file=sys.stderr)
for bloc in racine:
    print("En root, sur un système, non exécuté ici : " + " ; ".join(bloc.splitlines()))
    for ligne in bloc.splitlines():
        if re.search(r"\|\s*(su|sudo)\b", ligne):
            echecs += 1
            print(f"ÉCHEC : « {ligne} » passe par un tube à su ou sudo, qui y lirait le mot "
                  "de passe", file=sys.stderr)
if reste:
    echecs += 1
    print("ÉCHEC : la désinstallation du guide laisse : " + " ".join(reste), file=sys.stderr)
if echecs:
    sys.exit(1)
print(f"LISEZMOI.md : {len(commandes)} commandes, chacune avec la sortie que le guide montre.")
