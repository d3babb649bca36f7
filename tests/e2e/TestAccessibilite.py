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

TITRE = "Conversion de nombres en lettres"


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
    print(f"Accessibilité : noms des contrôles, « {mots} » et « {somme} » lus sur le bus AT-SPI.")
finally:
    programme.terminate()
    try:
        programme.wait(timeout=10)
    except subprocess.TimeoutExpired:
        programme.kill()
        programme.wait()
