"""What the window does under a user's keys and mouse, the same in the Qt window and in the Win32
window: each step is what is done, then what must be read of the window, heard by a screen reader
or found on the clipboard. PiloteFenetre.py runs it against either window.

The controls go by the window layer's names. What is read of each:
  texte       its text (the converter's hyphens, whichever the window draws)
  focus       it has the keyboard's focus        visible     it shows
  coche       the option button is checked       defaut      drawn as the default button
  lectureseule  the text is read only            defilement  its scroll bar shows
  lignes      how many lines the text takes      premiere    the first line in view (from 0)
  coupures    "aux espaces": each line starts after a space, never between two digits
  selection   (start, end) of the selected text
  aspect      how the result looks on the screen, by its colours: "mots", "refus", "remarque",
              "vide" (none of the three), or "mêlé"
and of the window: "presse-papiers", "entendus" (each control's role, checked state, name and
description, as a screen reader hears them), "arbre" (the controls in the order a screen reader
walks them), "annonces" (how many new results were announced where they are, since "ecouter"),
"fin" (the program's exit status).

What is done, one action or a list of them:
  ("taper", TEXTE)      the keys of TEXTE             ("touches", "K1 K2...")  named keys
  ("clic", X, Y, N)     N clicks at X, Y of the inner area
  ("copier", TEXTE)     TEXTE on the clipboard (\\n and \\r as written)
  ("copier-long", LONGUEUR, POSITION, CARACTERE)  LONGUEUR zeros but CARACTERE at POSITION
  ("menu-coller",)      "Paste" from the box's own menu, by the menu's letter
  ("ecouter",)          a screen reader starts listening for announcements
  ("capture", NOM)      a screenshot to look at
"""


import os


class Commence(str):
    """A text that starts so."""


class Finit(str):
    """A text that ends so."""


class Contient(str):
    """A text that holds this."""


class Dans:
    """A text that starts with DEBUT and holds each of PIECES, the no-break spaces of French
    typography read as spaces."""

    def __init__(self, debut, *pieces):
        self.debut, self.pieces = debut, pieces

    def tenu(self, texte):
        texte = texte.replace("\u00a0", " ")
        return texte.startswith(self.debut) and all(piece in texte for piece in self.pieces)

    def __repr__(self):
        return f"Dans({self.debut!r}, {', '.join(map(repr, self.pieces))})"


class Longueur(int):
    """A text of this many characters."""


class PlusDe(int):
    """A number above this one."""


class AuMoins(int):
    """A number at least this one."""


OPTIONS = ("OptNombre", "OptMontant", "OptRang", "OptVerifier")
BOUTONS = ("CmdConvertir", "CmdFin", "CmdNewConv")

VINGT_ET_UN_CINQ = "vingt-et une unités cinq dixièmes"
LONG = "999999999999,999999999999"
SOMME = "mille deux cent quatre-vingts euros et cinquante centimes"
RESULTAT = (100, 200)  # a point inside the result, and one inside the box
ZONE = (300, 50)
EFFACER = ("touches", "ctrl+a BackSpace")


def convertir(texte):
    """The box emptied, TEXTE typed, then Enter."""
    return [EFFACER, ("taper", texte), ("touches", "Return")]


def seule_cochee(option, mots):
    """OPTION alone checked, and the shown number written again in MOTS."""
    attendu = {o: {"coche": o == option} for o in OPTIONS}
    attendu["LblConverti"] = {"texte": mots}
    return attendu


def defaut_seul(bouton):
    """BOUTON alone drawn as the default button."""
    return {b: {"defaut": b == bouton} for b in BOUTONS}


def focus_et(controle, bouton):
    attendu = defaut_seul(bouton)
    attendu.setdefault(controle, {})["focus"] = True
    return attendu


def clic(point, fois=1):
    return ("clic", point[0], point[1], fois)


# (what the step checks, what is done, what must then be read)
SCENARIOS = [
    ("la fenêtre au départ", [], {
        "TxtNombre": {"texte": "", "focus": True},
        "LblConverti": {"texte": "", "lectureseule": True, "defilement": False},
        "CmdNewConv": {"visible": False},
        # "Nombre" chosen at each start.
        "OptNombre": {"visible": True, "coche": True},
        "OptMontant": {"visible": True, "coche": False},
        "OptRang": {"visible": True, "coche": False},
        "OptVerifier": {"visible": True, "coche": False},
        "ChkFeminin": {"visible": True, "coche": False, "actif": True},
        "CmdConvertir": {"defaut": True},
    }),
    ("la capture du départ", [("capture", "depart")], {}),

    # The key filter: digits, commas, a full stop made a comma; nothing else.
    ("le filtre des touches", [("taper", "x1 2-3+4/5.6,7a")], {"TxtNombre": {"texte": "12345,6,7"}}),
    ("Retour arrière", [("touches", "BackSpace BackSpace")], {"TxtNombre": {"texte": "12345,6"}}),
    ("Échap ne fait rien", [("touches", "Escape")], {"TxtNombre": {"texte": "12345,6", "focus": True}}),

    # Enter converts; the box keeps its text and the focus.
    ("Entrée convertit 21.5", convertir("21.5"), {
        "LblConverti": {"texte": VINGT_ET_UN_CINQ, "defilement": False, "lignes": 1},
        "TxtNombre": {"texte": "21,5", "focus": True},
        "CmdNewConv": {"visible": True},
    }),
    ("la capture du premier résultat", [("capture", "premier-resultat")], {}),

    # The Tab order, the default button following the focus; the result is in it once it holds
    # words, and the ways of writing by the one checked.
    ("Tab vers « Nombre »", [("touches", "Tab")], focus_et("OptNombre", "CmdConvertir")),
    ("Tab vers « Au féminin »", [("touches", "Tab")], focus_et("ChkFeminin", "CmdConvertir")),
    ("Tab vers « Convertir »", [("touches", "Tab")], focus_et("CmdConvertir", "CmdConvertir")),
    ("Tab vers « FIN »", [("touches", "Tab")], focus_et("CmdFin", "CmdFin")),
    ("Tab vers « Autre conversion »", [("touches", "Tab")], focus_et("CmdNewConv", "CmdNewConv")),
    ("Tab vers le résultat", [("touches", "Tab")], focus_et("LblConverti", "CmdConvertir")),
    ("Tab vers la zone", [("touches", "Tab")], focus_et("TxtNombre", "CmdConvertir")),

    # Mnemonics: Alt+N goes to the box, Alt+C converts, Alt+A starts again.
    ("Tab vers « FIN » de nouveau", [("touches", "Tab Tab Tab Tab")],
     {"CmdFin": {"focus": True}}),
    ("Alt+N", [("touches", "alt+n")], {"TxtNombre": {"focus": True}}),
    ("Alt+C convertit 7", [EFFACER, ("taper", "7"), ("touches", "alt+c")],
     {"LblConverti": {"texte": "sept"}}),
    ("Alt+A recommence", [("touches", "alt+a")], {
        "CmdNewConv": {"visible": False},
        "TxtNombre": {"texte": "", "focus": True},
        "LblConverti": {"texte": ""},
    }),
    ("la capture des raccourcis", [("capture", "raccourcis")], {}),

    # The longest result: lines break at spaces only, the scroll bar shows, the page keys scroll
    # from the box; a short result again drops the bar.
    (f"le résultat de {LONG}", convertir(LONG), {"LblConverti": {
        "defilement": True,
        "texte": Commence("neuf cent nonante-neuf milliards "),
        "lignes": PlusDe(4),
        "coupures": "aux espaces",
    }}),
    (f"le résultat de {LONG} finit", [], {"LblConverti": {"texte": Finit(" billionièmes")}}),
    ("la capture du début du résultat long", [("capture", "resultat-long-debut")], {}),
    ("Page suivante dans la zone", [("touches", "Next")], {"LblConverti": {"premiere": PlusDe(0)}}),
    ("la capture de la fin du résultat long", [("capture", "resultat-long-fin")], {}),
    ("Page précédente", [("touches", "Prior")], {"LblConverti": {"premiere": 0}}),
    ("le résultat de 777777777777,777777777777", convertir("777777777777,777777777777"),
     {"LblConverti": {"texte": Commence("sept cent septante-sept milliards "), "defilement": True}}),
    ("trois pages suivantes", [("touches", "Next Next Next")], {"LblConverti": {"premiere": PlusDe(0)}}),
    ("la capture du bas de 777777777777,777777777777", [("capture", "long-777-fin")], {}),

    # The longest message: its lines break at spaces, never inside the number it names.
    ("le refus de 1234567890123", convertir("1234567890123"), {"LblConverti": {
        "texte": Finit(" 999 999 999 999."),
        "lignes": PlusDe(1),
        "coupures": "aux espaces",
    }}),
    ("la capture du message le plus long", [("capture", "message-le-plus-long")], {}),
    ("« sept » après le résultat long", convertir("7"),
     {"LblConverti": {"texte": "sept", "defilement": False}}),

    # Selection and copy of the converter's own text, hyphens included; Enter from the result
    # converts too.
    ("21,5 de nouveau", convertir("21,5"), {"LblConverti": {"texte": VINGT_ET_UN_CINQ}}),
    ("un clic dans le résultat", [clic(RESULTAT)], focus_et("LblConverti", "CmdConvertir")),
    ("un triple clic dans le résultat", [clic((60, 160), 3)],
     {"LblConverti": {"selection": (0, len(VINGT_ET_UN_CINQ))}}),
    ("un clic ôte la sélection", [clic(RESULTAT)], {"LblConverti": {"focus": True}}),
    ("Ctrl+A et Ctrl+C dans le résultat", [("touches", "ctrl+a ctrl+c")], {
        "LblConverti": {"selection": (0, len(VINGT_ET_UN_CINQ))},
        "presse-papiers": VINGT_ET_UN_CINQ,
    }),
    ("un clic dans la zone", [clic(ZONE)], {"TxtNombre": {"focus": True}}),
    # A refusal, shown unlike words: look at this screenshot (its own colour, slanted letters, a
    # border).
    ("le refus de 1.2.3", convertir("1.2.3"),
     {"LblConverti": {"texte": Commence("Le nombre contient 2 virgules")}}),
    ("la capture du refus", [("capture", "refus")], {}),
    ("7 tapé, puis un clic dans le résultat", [EFFACER, ("taper", "7"), clic(RESULTAT)],
     {"LblConverti": {"focus": True}}),
    ("Entrée depuis le résultat", [("touches", "Return")], {"LblConverti": {"texte": "sept"}}),

    # Paste: one line end at the very end dropped, nothing filtered.
    ("un clic dans la zone avant de coller", [clic(ZONE)], {"TxtNombre": {"focus": True}}),
    ("« Coller » du menu de la zone", [("copier", "2.5\\n"), EFFACER, ("menu-coller",)],
     {"TxtNombre": {"texte": "2,5"}}),
    ("Ctrl+V d'une ligne et sa fin", [("copier", "21,5\\r\\n"), EFFACER, ("touches", "ctrl+v")],
     {"TxtNombre": {"texte": "21,5"}}),
    ("Maj+Inser", [("copier", "1.5 x\\n"), EFFACER, ("touches", "shift+Insert")],
     {"TxtNombre": {"texte": "1,5 x"}}),
    ("un saut de ligne au début", [("copier", "\\n7"), EFFACER, ("touches", "ctrl+v")],
     {"TxtNombre": {"texte": "\n7"}}),
    ("le texte collé illisible", [("touches", "Return")],
     {"LblConverti": {"texte": Contient("saut de ligne")}}),
    # Longer than an edit control takes by default (30,000 characters): kept whole; the refusal
    # names its one letter, at its place.
    ("le collage de 40 000 caractères", [("copier-long", 40000, 39999, "x"), EFFACER,
                                         ("touches", "ctrl+v")],
     {"TxtNombre": {"texte": Longueur(40000)}}),
    ("le refus des 40 000 caractères", [("touches", "Return")], {"LblConverti": {
        "texte": "Caractère non autorisé\u00a0: «\u00a0x\u00a0» en position 39999. "
                 "Seuls les chiffres et une virgule sont acceptés."}}),

    # The ways of writing, by their letters, the arrows and the mouse; each writes the shown
    # number again.
    ("2 s'écrit « deux »", convertir("2"), {"LblConverti": {"texte": "deux"}}),
    ("Alt+M", [("touches", "alt+m")], seule_cochee("OptMontant", "deux euros")),
    ("la flèche vers le bas", [("touches", "Down")], {
        **seule_cochee("OptRang", "deuxième"), "OptRang": {"coche": True, "focus": True},
        **{"CmdConvertir": {"defaut": True}}}),
    ("Alt+O", [("touches", "alt+o")], seule_cochee("OptNombre", "deux")),
    # The mouse, on the button's round mark.
    ("un clic sur « Montant »", [clic((38, 103))], seule_cochee("OptMontant", "deux euros")),
    ("un clic dans la zone, « Montant » coché", [clic(ZONE)], {"TxtNombre": {"focus": True}}),
    # A cheque's sum, as the user guide shows it, then a rank refused for its decimals.
    ("1280,50 en euros", convertir("1280,50"), {"LblConverti": {"texte": SOMME}}),
    ("la capture de la somme", [("capture", "montant")], {}),
    ("Alt+R refuse 1280,50", [("touches", "alt+r")],
     {"LblConverti": {"texte": Commence("Un rang est un nombre entier")}}),
    ("Alt+M récrit la somme", [("touches", "alt+m")], {"LblConverti": {"texte": SOMME}}),
    # The letters took the focus to the option buttons: back to the box.
    ("un clic dans la zone après les lettres", [clic(ZONE)], {"TxtNombre": {"focus": True}}),

    # "Autre conversion" from the keyboard.
    ("Tab vers « Autre conversion » après « Montant »", [("touches", "Tab Tab Tab Tab")],
     {"CmdNewConv": {"focus": True}}),
    ("« Autre conversion »", [("touches", "space")], {
        "TxtNombre": {"texte": "", "focus": True},
        "LblConverti": {"texte": ""},
        "CmdNewConv": {"visible": False},
    }),

    # What a screen reader hears: each control by the window layer's name and description, the
    # result by its own name (not the box's label), "Montant" checked, as chosen before "Autre
    # conversion". The tree follows the Tab order, the label right before the box it names.
    ("ce qu'entend un lecteur d'écran", [], {
        "entendus": {
            "Label2": ("étiquette", False, "Nombre à convertir",
                       "Le nom de la case du nombre\u00a0; Alt+N y place le curseur"),
            "TxtNombre": ("texte", False, "Nombre à convertir",
                          "Chiffres, et une virgule avant les décimales\u00a0; "
                          "un point devient une virgule"),
            # The ways of writing are one group, which each option's description names with its
            # place there.
            "OptNombre": ("option", False, "Nombre",
                          "Écrire comme, 1 sur 4. "
                          "Écrit le nombre en lettres, ses décimales comprises"),
            "OptMontant": ("option", True, "Montant",
                           "Écrire comme, 2 sur 4. "
                           "Écrit le nombre comme une somme d'argent, dans la monnaie du lexique"),
            "OptRang": ("option", False, "Rang",
                        "Écrire comme, 3 sur 4. "
                        "Écrit le nombre comme un rang\u00a0: premier, deuxième, troisième…"),
            "OptVerifier": ("option", False, "Vérifier", "Écrire comme, 4 sur 4. "
                            "Lit un nombre écrit en lettres, donne "
                            "ses chiffres et signale ses fautes"),
            "ChkFeminin": ("case", False, "Au féminin",
                           "Écrit un nombre ou un rang au féminin (vingt et une, première)\u00a0; "
                           "une somme prend le genre de sa monnaie"),
            "CmdConvertir": ("bouton", False, "Convertir", "Écrit le nombre en lettres"),
            "CmdFin": ("bouton", False, "FIN", "Ferme la fenêtre et quitte le programme"),
            "CmdNewConv": ("bouton", False, "Autre conversion",
                           "Efface le nombre et le résultat pour une nouvelle conversion"),
            "LblConverti": ("texte", False, "Résultat", "Le nombre écrit en lettres"),
        },
        "arbre": ["Label2", "TxtNombre", "OptNombre", "OptMontant", "OptRang", "OptVerifier",
                  "ChkFeminin", "CmdConvertir", "CmdFin", "CmdNewConv", "LblConverti"],
    }),

    # A new result is said where it is, without the focus moving.
    ("le lecteur d'écran écoute", [("ecouter",)], {}),
    ("la conversion de 7 s'annonce", convertir("7"), {"annonces": AuMoins(1)}),
    ("la conversion de 8 s'annonce", convertir("8"),
     {"annonces": AuMoins(2), "TxtNombre": {"focus": True}}),
    ("Alt+A après les annonces", [("touches", "alt+a")], {"CmdNewConv": {"visible": False}}),

    # « Au féminin », for a rank: « première » (Le Bon Usage), written again as it is checked.
    ("Alt+R", [("touches", "alt+r")], {"OptRang": {"coche": True}, "ChkFeminin": {"actif": True}}),
    ("un clic dans la zone, « Rang » coché", [clic(ZONE)], {"TxtNombre": {"focus": True}}),
    ("1 s'écrit « premier »", convertir("1"), {"LblConverti": {"texte": "premier"}}),
    ("Alt+U", [("touches", "alt+u")],
     {"ChkFeminin": {"coche": True}, "LblConverti": {"texte": "première"}}),

    # « Vérifier »: the box takes the letters of words; a faulty sum shows its digits, then the
    # remark and the right writing (quatre-vingts, Académie française); a text that says no
    # single number is refused. « Au féminin » is greyed.
    ("Alt+V", [("touches", "alt+v")], {"OptVerifier": {"coche": True},
                                       "ChkFeminin": {"actif": False}}),
    ("un clic dans la zone, « Vérifier » coché", [clic(ZONE)], {"TxtNombre": {"focus": True}}),
    ("le filtre des lettres", [EFFACER, ("taper", "quatre-vingt7 euros")],
     {"TxtNombre": {"texte": "quatre-vingt euros"}}),
    ("la somme fautive", [("touches", "Return")], {"LblConverti": {
        "texte": Commence("Montant\u00a0: 80. Faute au mot")}}),
    ("la somme fautive et son écriture juste", [],
     {"LblConverti": {"texte": Contient("quatre-vingts euros")}}),
    ("la capture de la vérification", [("capture", "verifier")], {}),
    ("le texte qui ne dit aucun nombre", convertir("vingt vingt"),
     {"LblConverti": {"texte": Contient("«\u00a0vingt\u00a0»")}}),
    ("Alt+A après « Vérifier »", [("touches", "alt+a")], {
        "CmdNewConv": {"visible": False}, "TxtNombre": {"texte": "", "focus": True}}),

    # "FIN" from the keyboard ends the program, with success.
    ("Tab vers « FIN » pour finir", [("touches", "Tab Tab Tab")], {"CmdFin": {"focus": True}}),
    ("« FIN »", [("touches", "Return")], {"fin": 0}),
]


# ---- The texts in words read back in « Vérifier », faulty or refused: the converter's tables
# (tests/converter/lecture/, their authorities beside their rows), each row read with its own
# lexicon. One window runs each table, « Autre conversion » between its rows.

RACINE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LECTURE = os.path.join(RACINE, "tests", "converter", "lecture")
DONNEES = os.path.join(RACINE, "data")
FORMES = {"nombre": "Nombre", "montant": "Montant", "rang": "Rang"}


def table(nom, champs):
    """The rows of a table, each its fields between tabs."""
    with open(os.path.join(LECTURE, nom), encoding="utf-8", newline="\n") as fichier:
        lignes = [ligne.rstrip("\n").split("\t") for ligne in fichier
                  if ligne.strip("\n") and not ligne.startswith("#")]
    for ligne in lignes:
        if len(ligne) != champs:
            raise ValueError(f"{nom} : la ligne {ligne} n'a pas {champs} champs")
    return lignes


def lexique(nom):
    """The bytes of a row's lexicon, as the converter's tests make them: a country's as shipped,
    the shipped Vbnum.ini (Livre), or France's with a currency's [Monnaie]; "-1990" after the
    name, the same in the 1990 spelling."""
    rectifiee = nom.endswith("-1990")
    nom = nom.removesuffix("-1990")

    def octets(*chemin):
        with open(os.path.join(*chemin), "rb") as fichier:
            return fichier.read()

    rectifie = "Orthographe=rectifiée".encode("cp1252")
    if nom == "Livre":
        livre = octets(DONNEES, "Vbnum.ini")
        return b"[Grammaire]\r\n" + rectifie + b"\r\n" + livre if rectifiee else livre
    if nom in ("France", "Belgique", "Suisse"):
        texte = octets(DONNEES, "lexiques", nom + ".ini")
    else:
        france = octets(DONNEES, "lexiques", "France.ini")
        texte = france[:france.index(b"[Monnaie]")] + octets(LECTURE, f"Monnaie-{nom}.ini")
    if rectifiee:
        traditionnelle = b"\nOrthographe=traditionnelle\r\n"
        if traditionnelle not in texte:
            raise ValueError(f"le lexique {nom} ne dit pas son orthographe traditionnelle")
        texte = texte.replace(traditionnelle, b"\n" + rectifie + b"\r\n", 1)
    return texte


def poser_lexique(dossier, nom):
    """A row's lexicon in the program's folder, as an editor saves it (a new file put in the
    old one's place): the program reads it at its next conversion."""
    nouveau = os.path.join(dossier, "Vbnum.ini.nouveau")
    with open(nouveau, "wb") as fichier:
        fichier.write(lexique(nom))
    os.replace(nouveau, os.path.join(dossier, "Vbnum.ini"))


def fautes():
    """Each faulty row: its name, lexicon, text, and what the result then shows: the form read
    and its digits, the word at fault at its position, the right writing, in a remark's look."""
    return [(nom, lexique_, texte, {"LblConverti": {
        "texte": Dans(f"{FORMES[forme]} : {chiffres}. ", f"« {mot} », en position {position}",
                      f"Écriture juste : {juste}"),
        "aspect": "remarque"}})
        for nom, lexique_, forme, texte, chiffres, mot, position, juste in table("Fautes.tsv", 8)]


def refus():
    """Each refused row but those refused for the form asked (the window recognises the form):
    its reason, the word's position where it names one, in a refusal's look. A reason that names
    the lexicon's file names the window's, Vbnum.ini."""
    return [(nom, lexique_, texte, {"LblConverti": {
        "texte": Dans("", raison.replace(f"{lexique_}.ini", "Vbnum.ini"),
                      *([f"en position {position}"] if mot else [])),
        "aspect": "refus"}})
        for nom, lexique_, forme, texte, mot, position, raison in table("Refus.tsv", 7)
        if not forme.endswith("!")]


TABLES = {"fautes": fautes(), "refus": refus()}
