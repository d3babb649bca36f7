#!/usr/bin/env python3
"""What a screen reader hears of the window, read through the desktop's accessibility bus
(AT-SPI): a frame with the French names of its controls and no picture, then the words of a
conversion typed on the keyboard, announced as new text.

    TestAccessibilite.py PROGRAMME

Runs inside a private session bus and an X server of its own (TestAccessibilite.sh sets both up).
Exit status 77 when the accessibility bus cannot be reached, with the reason on standard output.
"""
import subprocess
import sys
import time
import warnings

# The questions by boundary are the ones the window's toolkit answers; the newer ones by
# granularity it does not know.
warnings.filterwarnings("ignore", category=DeprecationWarning)

TITRE = "Conversion de nombres en lettres"
# How long a question about a text may wait for its answer; one that never comes hangs the window.
DELAI_REPONSE_MS = 3000


def sauter(raison):
    print(f"test sauté : {raison}")
    sys.exit(77)


def echouer(raison):
    print(f"ÉCHEC : {raison}", file=sys.stderr)
    sys.exit(1)


try:
    import gi

    gi.require_version("Atspi", "2.0")
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, Gio, GLib
    import pyatspi
except (ImportError, ValueError) as erreur:
    echouer(f"le client AT-SPI de Python manque ({erreur}) : paquet python3-pyatspi")

# What a screen reader does as it starts: it tells the desktop that assistive technology
# listens, and every toolkit then opens its side of the bus.
try:
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                             GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, 10000, None)
except GLib.Error as erreur:
    sauter(f"le bus d'accessibilité ne répond pas ({erreur.message})")


def descendants(objet):
    for i in range(objet.childCount):
        enfant = objet.getChildAtIndex(i)
        if enfant is not None:
            yield enfant
            yield from descendants(enfant)


def attendre(quoi, condition, secondes=20):
    limite = time.monotonic() + secondes
    contexte = GLib.MainContext.default()
    while time.monotonic() < limite:
        # The events of the bus arrive through the main loop.
        while contexte.iteration(False):
            pass
        valeur = condition()
        if valeur:
            return valeur
        time.sleep(0.2)
    echouer(quoi)


def trouver_fenetre(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is None:
            continue
        try:
            if application.get_process_id() != pid:
                continue
        except GLib.Error:
            continue
        for fenetre in application:
            if fenetre is not None and fenetre.name == TITRE:
                return fenetre
    return None


def controles(fenetre):
    """Each control's (role, name), the hidden ones left out as a listener skips them."""
    vus = {}
    for objet in descendants(fenetre):
        if objet.getState().contains(pyatspi.STATE_SHOWING):
            vus.setdefault(objet.getRoleName(), []).append(objet)
    return vus


def noms(vus, role):
    return sorted(objet.name for objet in vus.get(role, []))


def touches(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=20)


programme = subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL)
try:
    fenetre = attendre(f"aucune fenêtre « {TITRE} » sur le bus d'accessibilité",
                       lambda: trouver_fenetre(programme.pid), 30)
    vus = controles(fenetre)
    attendus = {
        "push button": ["Convertir", "FIN"],
        # The label names the box: its name is the box's, without the caption's colon.
        "label": ["Nombre à convertir"],
        "radio button": ["Montant", "Nombre", "Rang", "Vérifier"],
        "check box": ["Au féminin"],
    }
    for role, noms_attendus in attendus.items():
        if noms(vus, role) != noms_attendus:
            echouer(f"rôle « {role} » : {noms(vus, role)} au lieu de {noms_attendus}")
    boite = [o for o in descendants(fenetre)
             if o.name == "Nombre à convertir" and o.getRoleName() in ("text", "entry")]
    if not boite:
        echouer("la zone « Nombre à convertir » n'est pas annoncée comme zone de texte")
    # The tree follows the Tab order, the label right before the box it names.
    ordre = [(o.getRoleName(), o.name) for o in descendants(fenetre)
             if o.getState().contains(pyatspi.STATE_SHOWING)][:9]
    attendu = [("label", "Nombre à convertir"), (boite[0].getRoleName(), "Nombre à convertir"),
               ("radio button", "Nombre"), ("radio button", "Montant"), ("radio button", "Rang"),
               ("radio button", "Vérifier"), ("check box", "Au féminin"),
               ("push button", "Convertir"), ("push button", "FIN")]
    if ordre != attendu:
        echouer(f"l'ordre des contrôles est {ordre} au lieu de {attendu}")
    if fenetre.getRoleName() != "frame":
        echouer(f"la fenêtre a le rôle « {fenetre.getRoleName()} » au lieu de « frame »")
    # The ways of writing, "Nombre" chosen at start, each said with what it does.
    options = {o.name: o for o in vus.get("radio button", [])}
    coches = sorted(nom for nom, o in options.items() if o.getState().contains(pyatspi.STATE_CHECKED))
    if coches != ["Nombre"]:
        echouer(f"au départ, les boutons cochés sont {coches} au lieu de « Nombre » seul")
    for nom, option in options.items():
        if not option.description:
            echouer(f"le bouton « {nom} » n'a pas de description")
    # The result is heard by its own name, not by the box's label.
    cadres = [o for o in descendants(fenetre) if o.description == "Le nombre écrit en lettres"]
    if len(cadres) != 1 or cadres[0].name != "Résultat":
        echouer(f"le résultat s'appelle {[o.name for o in cadres]} au lieu de « Résultat »")
    images = [o.name for o in descendants(fenetre) if o.getRoleName() in ("image", "icon")]
    if images:
        echouer(f"l'image de fond, décorative, est exposée aux lecteurs d'écran : {images}")

    # Each new result is new text for a screen reader, which says it as it comes.
    insertions = []

    def texte_insere(evenement):
        if evenement.source is not None and evenement.source.description == "Le nombre écrit en lettres":
            insertions.append(evenement.any_data)

    ecouteur = Atspi.EventListener.new(texte_insere)
    ecouteur.register("object:text-changed:insert")

    # A conversion, typed as a user types it.
    identifiant = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                  str(programme.pid), "--name", f"^{TITRE}$"],
                                 capture_output=True, text=True, timeout=10).stdout.split()
    if not identifiant:
        echouer("la fenêtre n'est pas visible sur l'écran X")
    touches("windowfocus", "--sync", identifiant[0])
    attendre("la zone « Nombre à convertir » n'a pas le focus dans la fenêtre active",
             lambda: boite[0].getState().contains(pyatspi.STATE_FOCUSED))
    touches("type", "--delay", "40", "21.5")
    touches("key", "Return")
    mots = "vingt-et une unités cinq dixièmes"

    def texte_du_resultat():
        texte = cadres[0].queryText()
        return texte.getText(0, texte.characterCount).replace("\u2011", "-")

    attendre(f"le résultat ne porte pas les mots « {mots} » : « {texte_du_resultat()} »",
             lambda: texte_du_resultat() == mots)
    # The whole text is one run of attributes, from any position in it.
    texte = cadres[0].queryText()
    for position in (0, len(mots) - 1):
        _, debut, fin = texte.getAttributeRun(position, False)
        if (debut, fin) != (0, texte.characterCount):
            echouer(f"les attributs à la position {position} valent de {debut} à {fin}, "
                    f"au lieu de 0 à {texte.characterCount}")
    attendre(f"le résultat n'est pas annoncé comme texte nouveau (text-changed:insert) : {insertions}",
             lambda: mots in [str(t).replace("\u2011", "-") for t in insertions])
    # "Autre conversion" now shows, and is announced.
    attendre("« Autre conversion » ne s'annonce pas après la conversion",
             lambda: "Autre conversion" in noms(controles(fenetre), "push button"))
    # "Montant" by its letter: checked as heard, and the number written again, as new text.
    touches("key", "alt+m")
    attendre("Alt+M ne coche pas « Montant » pour un lecteur d'écran",
             lambda: options["Montant"].getState().contains(pyatspi.STATE_CHECKED)
             and not options["Nombre"].getState().contains(pyatspi.STATE_CHECKED))
    somme = "vingt et un euros et cinquante centimes"
    attendre(f"le choix de « Montant » n'écrit pas « {somme} » : « {texte_du_resultat()} »",
             lambda: texte_du_resultat() == somme)
    attendre(f"la somme « {somme} » n'est pas annoncée comme texte nouveau : {insertions}",
             lambda: somme in [str(t).replace("\u2011", "-") for t in insertions])

    # A reader's review commands and a braille display ask for each unit of a text around, before
    # and after each position, the very end included: no question may go unanswered (a window
    # that does not answer in time hangs). The box with texts of every kind, the result holding
    # the words above, and the labels.
    Atspi.set_timeout(DELAI_REPONSE_MS, 30000)
    bornes = [Atspi.TextBoundaryType(b) for b in range(7)]  # character, words, sentences, lines
    questions = (Atspi.Text.get_text_before_offset, Atspi.Text.get_text_at_offset,
                 Atspi.Text.get_text_after_offset)
    etiquette = [o for o in descendants(fenetre) if o.getRoleName() == "label"]
    long_ = ("12,505 21,5. 7 000\u00a0" * 3000)[:40000]
    debut_sondage = time.monotonic()
    demandes = 0

    def sonder(objet, quoi):
        global demandes
        try:
            texte = objet.queryText()
        except NotImplementedError:
            return  # no text of its own: its name, read above, is all a reader asks of it
        taille = texte.characterCount
        tout = Atspi.Text.get_text(objet, 0, taille)
        # Every position of a short text; of a long one, every position near its ends and one in
        # seven between (every unit of the pattern), each line and paragraph being the whole text.
        positions = [p for p in range(taille + 1)
                     if taille <= 100 or p < 50 or p > taille - 50 or p % 7 == 0]
        for borne in bornes:
            entier = borne in (Atspi.TextBoundaryType.LINE_START, Atspi.TextBoundaryType.LINE_END)
            for p in positions if not (entier and taille > 100) else positions[::100] + [taille]:
                for question in questions:
                    avant = time.monotonic()
                    try:
                        r = question(objet, p, borne)
                    except GLib.Error as erreur:
                        echouer(f"{quoi} ({taille} caractères) ne répond pas à {question.__name__} "
                                f"{borne.value_nick} en {p} : {erreur.message}")
                    demandes += 1
                    if r.start_offset >= 0 and tout[r.start_offset:r.end_offset] != r.content:
                        echouer(f"{quoi} : {question.__name__} {borne.value_nick} en {p} donne "
                                f"« {r.content[:40]} » pour {r.start_offset}–{r.end_offset}")
                    if question is Atspi.Text.get_text_at_offset and 0 < p <= taille and \
                            borne.value_nick.startswith(("word", "sentence", "line")) and not r.content:
                        echouer(f"{quoi} : rien autour de {p} ({borne.value_nick}) dans « {tout[:40]} »")

    for contenu in ("", "21,5", "12,505", long_):
        if not Atspi.EditableText.set_text_contents(boite[0], contenu):
            echouer(f"la zone ne prend pas un texte de {len(contenu)} caractères")
        attendre(f"la zone ne contient pas le texte de {len(contenu)} caractères",
                 lambda: boite[0].queryText().characterCount == len(contenu))
        sonder(boite[0], "la zone")
        sonder(cadres[0], "le résultat")
        for objet in etiquette:
            sonder(objet, f"l'étiquette « {objet.name} »")
    duree = time.monotonic() - debut_sondage
    # Then the window still converts.
    Atspi.EditableText.set_text_contents(boite[0], "7")
    touches("key", "Return")
    attendre(f"après les questions, « 7 » ne s'écrit pas : « {texte_du_resultat()} »",
             lambda: texte_du_resultat() == "sept euros")
    print(f"Accessibilité : {demandes} questions sur les unités du texte, toutes répondues en "
          f"{duree:.1f} s (chacune en moins de {DELAI_REPONSE_MS} ms), puis « 7 » converti.")
    print(f"Accessibilité : noms des contrôles, « {mots} » et « {somme} » lus sur le bus AT-SPI.")
finally:
    programme.terminate()
    try:
        programme.wait(timeout=10)
    except subprocess.TimeoutExpired:
        programme.kill()
        programme.wait()
