#!/usr/bin/python3
"""A screen reader's view of the running program, through the accessibility bus.

    accessibility_client.py <program directory> leitura|partida|ordem|ouvido|ouvido_dica|ouvido_antigo

Starts the program from a copy of its directory and reads its accessible tree as a real
client does. "leitura" checks the board of a new deal (the tiles' names, states and
places, the status values), then what each command tells a listener and in which order;
"partida" plays a whole game with key presses only, choosing every pair from what the tree
reports, until the board is cleared or no pair is left, and enters the ranking; "ordem"
starts the program before any screen reader, as a desktop does, and the reader finds it
all the same. "ouvido" is a measure, not a test: a player who knows only what a reader
would say plays a whole game and reports the keys and the characters spoken per pair;
"ouvido_dica" takes every pair from a hint (out of the ranking); "ouvido_antigo" plays
like "ouvido" with the arrows, Tab and Space alone.
Run inside a session bus on an X display; exits 77 when pyatspi is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

# What a reader would pronounce as words rather than read past.
PONTUACAO_FALADA = (":", "(", ")", "-")


def copia_programa(origem):
    pasta = tempfile.mkdtemp()
    for nome in ("quenzo", "Vardelo.dll", "quenzo.HLP"):
        if os.path.exists(os.path.join(origem, nome)):
            shutil.copy2(os.path.join(origem, nome), pasta)
    for nome in ("Wrank.txt", "Lrank.txt"):
        open(os.path.join(pasta, nome), "wb").close()
    return pasta


def estado_leitor(propriedade, valor):
    """Sets a property of the session's accessibility status, as the desktop and a screen
    reader do (which starts the status service if it is not running yet)."""
    subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                    "--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", propriedade,
                    "<true>" if valor else "<false>"], check=True, capture_output=True)


# A desktop runs its accessibility service from the start and starts programs before any
# screen reader: in "ordem" the program is up, with no reader announced, before this client
# has touched the accessibility bus itself.
ANTES = None
if len(sys.argv) > 2 and sys.argv[2] == "ordem":
    estado_leitor("IsEnabled", False)
    estado_leitor("ScreenReaderEnabled", False)
    _pasta = copia_programa(sys.argv[1])
    _ambiente = {k: v for k, v in os.environ.items() if k != "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"}
    ANTES = (_pasta, subprocess.Popen([os.path.join(_pasta, "quenzo")], env=_ambiente, cwd="/"))

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    print("skipped: pyatspi not installed")
    sys.exit(77)

NOME = "Teclado"


def falha(motivo):
    print("FAIL: " + motivo, file=sys.stderr)
    sys.exit(1)


class Demorou(Exception):
    pass


def espera(motivo, condicao, segundos=30.0, tolera=False):
    limite = time.monotonic() + segundos
    while True:
        valor = condicao()
        if valor:
            return valor
        if time.monotonic() > limite:
            if tolera:
                raise Demorou(motivo)
            falha(motivo)
        GLib.MainContext.default().iteration(False)
        time.sleep(0.05)


def teclas(*nomes):
    # XTEST key presses to whatever window has the focus, as a person's keyboard would.
    subprocess.run(["xdotool", "key", "--delay", "5"] + list(nomes), check=True)


def janelas(titulo):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", titulo],
                          capture_output=True, text=True).stdout.split()


def foca(titulo):
    janela = espera("no window named " + titulo, lambda: janelas(titulo))
    subprocess.run(["xdotool", "windowfocus", "--sync", janela[0]], check=False)


def procura(raiz, teste):
    return pyatspi.findDescendant(raiz, teste, True)


def programa_no_barramento(pid, tolera=False):
    def achado():
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        return None
    return espera("the program never showed up on the accessibility bus", achado, 45, tolera)


def grupo(nome):
    # Seasons match any season and flowers any flower; every other tile its own name.
    primeira = nome.split(":")[0].split(" ")[0]
    return primeira if primeira in ("Estação", "Flor") else nome


class Tabuleiro:
    def __init__(self, app):
        self.app = app
        self.lista = espera("no list of tiles", lambda: procura(app, lambda o: o.getRoleName() == "list"))
        self.status = espera("no status bar", lambda: procura(app, lambda o: o.getRoleName() == "status bar"))

    def pecas(self):
        """(name, description, states) of every tile item, in the list's (slot) order."""
        self.lista.clearCache()
        itens = []
        for item in self.lista:
            item.clearCache()
            itens.append((item.name, item.description, item.getState()))
        return itens

    def valores(self):
        """The status values by label: {"Peças": "144", ...}, each panel "label value"."""
        self.status.clearCache()
        valores = {}
        for painel in self.status:
            painel.clearCache()
            rotulo, _, valor = painel.name.partition(" ")
            if rotulo:
                valores[rotulo.rstrip(":")] = valor.strip()
        return valores

    def paineis(self):
        self.status.clearCache()
        return [painel.name for painel in self.status]

    def valor(self, rotulo):
        return int(self.valores()[rotulo])


def livres(pecas):
    # A free tile is described by its place alone (or its mark, then its place).
    return [p for p in pecas if not p[1].startswith("presa")]


def pares(pecas):
    soltas = livres(pecas)
    return [(i, j) for i in range(len(soltas)) for j in range(i + 1, len(soltas))
            if grupo(soltas[i][0]) == grupo(soltas[j][0])]


def lugares_livres_no_inicio():
    """The places of the 35 tiles free on a full board, as the tiles describe them."""
    lugares = []
    # Bottom layer: the ends of rows 1, 2, 3, 6, 7 and 8, then the two outer half-row tiles.
    for linha, (esquerda, direita) in {1: (2, 13), 2: (4, 11), 3: (3, 12), 6: (3, 12), 7: (4, 11), 8: (2, 13)}.items():
        lugares += [f"L{linha} C{c}" for c in (esquerda, direita)]
    lugares += ["L4 e meia C1", "L4 e meia C15"]
    lugares += [f"L{l} C{c} N2" for l in range(2, 8) for c in (5, 10)]
    lugares += [f"L{l} C{c} N3" for l in range(3, 7) for c in (6, 9)]
    lugares.append("L4 e meia C7 e meia N5")
    return sorted(lugares)


def le_um_novo_jogo(tabuleiro):
    pecas = tabuleiro.pecas()
    if len(pecas) != 88:
        falha(f"{len(pecas)} tiles in the tree of a new deal, expected the 88 a player can see")
    nomes = {p[0] for p in pecas}
    validos = ({f"{f} {n}" for f in ("Círculo", "Bambu", "Caractere") for n in range(1, 10)}
               | {"Estação " + e for e in ("primavera", "verão", "outono", "inverno")}
               | {"Flor " + f for f in ("ameixeira", "orquídea", "crisântemo", "bambu")}
               | {"Vento " + v for v in ("leste", "sul", "oeste", "norte")}
               | {"Dragão " + d for d in ("vermelho", "verde", "branco")})
    if not nomes <= validos:
        falha(f"tiles with unknown names: {sorted(nomes - validos)}")
    lugares = sorted(p[1] for p in livres(pecas))
    if lugares != lugares_livres_no_inicio():
        falha(f"the free tiles of a new deal lie at {lugares}")
    falados = [p[0] for p in pecas] + [p[1] for p in pecas] + tabuleiro.paineis()
    pontuados = sorted({t for t in falados if any(c in t for c in PONTUACAO_FALADA)})
    if pontuados:
        falha(f"texts a reader would read punctuation aloud in: {pontuados[:5]}")
    tabuleiro.lista.clearCache()
    if tabuleiro.lista.description != "35 livres":
        falha(f"the board describes itself as {tabuleiro.lista.description!r}, expected its 35 free tiles")
    valores = tabuleiro.valores()
    if (valores.get("Jogadas"), valores.get("Peças"), valores.get("Família")) != ("0", "144", ""):
        falha(f"status values of a new deal: {valores}")
    # The pairs the program counts are the pairs a listener finds among the free tiles it
    # hears named: names, states and the count agree.
    if int(valores["Possibilidades"]) != len(pares(pecas)):
        falha(f"the status bar counts {valores['Possibilidades']} pairs, the tree shows {len(pares(pecas))}")


def focado(tabuleiro, indice):
    """Is the item at that place of the list the focused one, under the keyboard cursor?"""
    item = tabuleiro.lista.getChildAtIndex(indice)
    item.clearCache()
    return item.getState().contains(pyatspi.STATE_FOCUSED)


def clica_livre(tabuleiro, pecas, k):
    """Space on the k-th free tile, once the tree says the cursor is on it."""
    indice = [n for n, p in enumerate(pecas) if not p[1].startswith("presa")][k]
    # Home goes to the first free tile and Tab steps through the free tiles in list order.
    # A key the machine repeats or loses while it is busy is caught by reading the focus
    # back, as a listener would hear it, and the walk starts again.
    for _ in range(5):
        teclas("Home", *["Tab"] * k)
        try:
            espera("the cursor did not reach the tile", lambda: focado(tabuleiro, indice), 5, tolera=True)
        except Demorou:
            continue
        teclas("space")
        return
    falha(f"the cursor never reached {pecas[indice][:2]}")


def remove_par(tabuleiro, pecas, i, j):
    restam = tabuleiro.valor("Peças")
    # Selecting the first tile changes no tile's place in the list nor which are free.
    clica_livre(tabuleiro, pecas, i)
    clica_livre(tabuleiro, pecas, j)
    espera("the pair was not removed", lambda: tabuleiro.valor("Peças") == restam - 2)


class Ouvinte:
    """Every event a reader acts on, in the order the bus delivered them."""

    TIPOS = ("object:state-changed", "object:property-change:accessible-name", "object:children-changed",
             "object:model-changed", "object:property-change:accessible-description")

    def __init__(self):
        self.eventos = []
        for tipo in self.TIPOS:
            pyatspi.Registry.registerEventListener(self.ouve, tipo)

    def ouve(self, evento):
        try:
            papel = evento.source.getRoleName()
            nome = evento.source.name
            descricao = evento.source.description if papel == "list item" else ""
        except Exception:
            papel, nome, descricao = "", "", ""
        self.eventos.append((evento.type, papel, nome, descricao, evento.detail1))

    def limpa(self):
        GLib.MainContext.default().iteration(False)
        self.eventos.clear()

    def avisos(self):
        return [e[2] for e in self.eventos if e[1] == "notification" and e[0].endswith("accessible-name")]

    def focos(self):
        return [i for i, e in enumerate(self.eventos)
                if e[0] == "object:state-changed:focused" and e[4] == 1 and e[1] == "list item"]

    def espera_aviso(self, comeco, segundos=20):
        return espera(f"no notice starting {comeco!r} (heard {self.avisos()})",
                      lambda: next((a for a in self.avisos() if a.startswith(comeco)), None), segundos)

    def acalma(self, segundos=1.0):
        """Collects what comes in for a while: the events of one command are over by then."""
        limite = time.monotonic() + segundos
        while time.monotonic() < limite:
            GLib.MainContext.default().iteration(False)
            time.sleep(0.02)


def comandos_com_nome(app):
    """Every tool button and menu item is in the tree with its caption."""
    botoes, itens = set(), set()

    def junta(objeto):
        papel = objeto.getRoleName()
        if papel in ("push button", "check box", "toggle button"):
            botoes.add(objeto.name)
        elif papel == "menu item":
            itens.add(objeto.name)
        return False
    pyatspi.findAllDescendants(app, junta)
    faltam = {"Novo jogo", "Pausa", "Desordenar", "Desfazer", "Dica", "Ranking", "Sobre", "Sair"} - botoes
    faltam |= {"Jogo", "Ajuda", "Novo", "Pausa", "Desordenar", "Desfazer", "Dica", "Ranking", "Sair", "Sobre",
               "Introdução", "Regras do jogo", "Comandos", "Problemas"} - itens
    if faltam:
        falha(f"commands missing from the tree or unnamed: {sorted(faltam)}")


def dito_do_par(comeco, a, b):
    # A pair of one face is named once.
    return f"{comeco}, {a}" if a == b else f"{comeco}, {a} e {b}"


def sem_pontuacao(textos, onde):
    pontuados = [t for t in textos if any(c in t for c in PONTUACAO_FALADA)]
    if pontuados:
        falha(f"{onde} with punctuation a reader speaks: {pontuados}")


def leitura(tabuleiro):
    # Listening from the start, as in a whole game (see there).
    ouvinte = Ouvinte()
    le_um_novo_jogo(tabuleiro)
    comandos_com_nome(tabuleiro.app)
    pecas = tabuleiro.pecas()
    # A pair whose second tile lies on another: the cursor then moves to the tile beneath,
    # and the player must hear the pair go before hearing where the cursor went.
    soltas = livres(pecas)
    encontrados = pares(pecas)
    i, j = next(((i, j) for i, j in encontrados if " N" in soltas[j][1]), encontrados[0])
    clica_livre(tabuleiro, pecas, i)
    espera("the listener heard nothing of the tile selected",
           lambda: any(e[0].startswith("object:state-changed") and e[1] == "list item" for e in ouvinte.eventos))
    ouvinte.acalma(0.5)
    ouvinte.limpa()
    restam = tabuleiro.valor("Peças")
    teclas("Home", *["Tab"] * j)
    espera("the cursor did not reach the tile", lambda: focado(tabuleiro, [n for n, p in enumerate(pecas) if not p[1].startswith("presa")][j]), 10)
    ouvinte.limpa()
    teclas("space")
    espera("the pair was not removed", lambda: tabuleiro.valor("Peças") == restam - 2)
    esperado = dito_do_par("Par removido", soltas[j][0], soltas[i][0])
    ouvinte.espera_aviso(esperado)
    espera("no focus on a tile after the pair", lambda: ouvinte.focos())
    aviso = next(n for n, e in enumerate(ouvinte.eventos) if e[1] == "notification" and e[2] == esperado)
    if aviso > ouvinte.focos()[0]:
        falha(f"the cursor's move was told before the pair: {ouvinte.eventos}")
    if tabuleiro.valores().get("Jogadas") != "1":
        falha(f"status values after a pair: {tabuleiro.valores()}")

    # A new deal is one change of the list, never one per tile: a reader would prune its
    # queue and lose what comes next.
    ouvinte.acalma(0.5)
    ouvinte.limpa()
    teclas("F2")
    ouvinte.espera_aviso("Novo jogo, ")
    ouvinte.acalma(1.5)
    lista = [e for e in ouvinte.eventos if e[1] == "list" and e[0].startswith(("object:children-changed", "object:model-changed"))]
    por_peca = [e for e in ouvinte.eventos if e[1] == "list item" and not e[0].startswith("object:state-changed:focused")]
    if len(lista) != 1 or por_peca:
        falha(f"a new deal told as {len(lista)} changes of the list and {len(por_peca)} of tiles: {ouvinte.eventos[:8]}")
    pecas = tabuleiro.pecas()
    aviso = ouvinte.espera_aviso("Novo jogo, ")
    if aviso != f"Novo jogo, {len(pares(pecas))} pares possíveis":
        falha(f"the new deal was told as {aviso!r}")

    # Each command's outcome, in words.
    casos = [
        (["F4"], "Jogo parado"), (["F4"], "Jogo retomado"), (["F3"], "Peças desordenadas, "),
        (["Home", "Up"], "Borda"), (["s"], None), (["F5"], "Dica, "),
    ]
    for chaves, comeco in casos:
        ouvinte.acalma(0.3)
        ouvinte.limpa()
        teclas(*chaves)
        if comeco is None:
            comeco = f"{tabuleiro.valor('Possibilidades')} pares, 144 peças, "
        ouvinte.espera_aviso(comeco)
    # The hint took the cursor to its first tile.
    espera("the hint did not bring the cursor to a hinted tile",
           lambda: any(p[1].startswith("dica") and p[2].contains(pyatspi.STATE_FOCUSED) for p in tabuleiro.pecas()))
    # Space on a held tile that drops the selection, then Ctrl+Z after a pair.
    pecas = tabuleiro.pecas()
    clica_livre(tabuleiro, pecas, 0)
    presa = next(n for n, p in enumerate(pecas) if p[1].startswith("presa"))
    ouvinte.acalma(0.3)
    ouvinte.limpa()
    tabuleiro.lista.getChildAtIndex(presa).queryAction().doAction(0)
    ouvinte.espera_aviso("Peça presa, seleção desfeita")
    pecas = tabuleiro.pecas()
    i, j = pares(pecas)[0]
    soltas = livres(pecas)
    remove_par(tabuleiro, pecas, i, j)
    ouvinte.limpa()
    teclas("ctrl+z")
    ouvinte.espera_aviso(dito_do_par("Desfeito", soltas[j][0], soltas[i][0]))
    sem_pontuacao(ouvinte.avisos(), "notices")
    sem_pontuacao(tabuleiro.paineis(), "status panels")


def ordem(app):
    """The program started first; the reader came later and found it."""
    tabuleiro = Tabuleiro(app)
    if len(tabuleiro.pecas()) != 88:
        falha("the program joined the bus but its board is not readable")


def botoes_da_janela(app, titulo):
    """The names of the buttons of the program's window whose title starts so, sorted."""
    for i in range(app.childCount):
        janela = app.getChildAtIndex(i)
        if janela is not None and janela.name.startswith(titulo):
            achados = pyatspi.findAllDescendants(janela, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON)
            return sorted(b.name for b in achados)
    return []


def partida(tabuleiro, pasta):
    # The program learns of a new listener over the bus, and sends nothing of a kind until
    # it knows someone listens for it: a listener made just before a key may miss what the
    # key does on a busy machine. So it listens from the start, and the game proves it heard.
    ouvinte = Ouvinte()
    le_um_novo_jogo(tabuleiro)
    while True:
        pecas = tabuleiro.pecas()
        encontrados = pares(pecas)
        if not encontrados or tabuleiro.valor("Peças") == 0:
            break
        remove_par(tabuleiro, pecas, *encontrados[0])
    restam = tabuleiro.valor("Peças")
    print(f"no pair left with {restam} tiles on the board; entering the ranking", flush=True)
    # The end of the game asks for the name, then shows the ranking, whose closing writes it.
    foca("^Novo recorde")
    # Its buttons are the toolkit's own, and read in Portuguese like every other text.
    botoes = espera("the name prompt's buttons never showed", lambda: botoes_da_janela(tabuleiro.app, "Novo recorde"))
    if botoes != ["Cancelar", "OK"]:
        falha(f"the name prompt's buttons read {botoes}")
    teclas(*list(NOME), "Return")
    foca("^Ranking")
    # The ranking reads as its two tables, one sentence per place.
    janela = espera("no ranking window in the tree", lambda: procura(tabuleiro.app, lambda o: o.getRoleName() == "dialog" and o.name == "Ranking"))
    tabelas = [t for t in janela if t.getRoleName() == "list"]
    if [t.name for t in tabelas] != ["Vencedores", "Perdedores"] or not tabelas[0][0].name.startswith("primeiro lugar, "):
        falha(f"the ranking reads as {[(t.name, t[0].name) for t in tabelas]}")
    espera("the listener heard no tile take the focus in a whole game", lambda: ouvinte.focos())
    ouvinte.limpa()
    teclas("Return")
    arquivo = os.path.join(pasta, "Wrank.txt" if restam == 0 else "Lrank.txt")
    espera(f"{arquivo} never held the name", lambda: NOME.encode() in open(arquivo, "rb").read())
    print("ranking written", flush=True)
    # Back on the board (with no window manager here, once the test gives it the focus),
    # the reader stands on the cursor's tile without a key. The ranking window writes the
    # file as it closes: focused while it is still there, the board is behind a modal
    # window and the focus is lost with it, so the board is focused once it has gone, and
    # again while what shows it has the keyboard has not come, as a desktop would.
    espera("the ranking window did not close", lambda: not janelas("^Ranking$"))
    um_focado = lambda: any(p[2].contains(pyatspi.STATE_FOCUSED) for p in tabuleiro.pecas())
    if restam > 0:
        volta_ao_tabuleiro("no tile took the reader's focus when the board came back", ouvinte.focos)
        # The board has the keyboard again: a new game and Home focus a tile.
        teclas("F2", "Home")
        espera("the board did not take the keys after the ranking window", um_focado)
    else:
        # A cleared board has no tile for the reader to stand on: a new game and Home, once
        # the board has the keyboard, focus one.
        volta_ao_tabuleiro("the board did not take the keys after the ranking window", um_focado,
                           lambda: teclas("F2", "Home"))
    print(f"whole game by keys: {restam} tiles left")


def volta_ao_tabuleiro(motivo, chegou, depois_de_focar=None):
    """Focuses the board until what shows it has the keyboard comes, 3 s each time."""
    for _ in range(10):
        foca("^Quenzo")
        if depois_de_focar:
            depois_de_focar()
        try:
            espera("", chegou, 3, tolera=True)
            return
        except Demorou:
            pass
    falha(motivo)


def main():
    origem, modo = sys.argv[1], sys.argv[2]
    if modo == "ordem":
        pasta, programa = ANTES
        try:
            foca("^Quenzo")
            # The screen reader starts: it says it is there, then reads the desktop.
            time.sleep(1)
            estado_leitor("ScreenReaderEnabled", True)
            espera("the accessibility registry never answered",
                   lambda: pyatspi.Registry.getDesktop(0) is not None, 60)
            ordem(programa_no_barramento(programa.pid))
        finally:
            programa.kill()
            programa.wait()
            shutil.rmtree(pasta, ignore_errors=True)
        print(f"accessibility {modo}: ok")
        return
    pasta = copia_programa(origem)
    ambiente = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # The accessibility bus and its registry start on demand; have them running before the
    # program looks for them, so that a slow start cannot leave the program off the bus.
    espera("the accessibility registry never answered",
           lambda: pyatspi.Registry.getDesktop(0) is not None, 60)
    programa = None
    try:
        # On a loaded machine the program's first registration can still be missed; a
        # second start in the same session is what a screen reader's user would do too.
        for tentativa in range(2):
            programa = subprocess.Popen([os.path.join(pasta, "quenzo")], env=ambiente, cwd="/")
            try:
                app = programa_no_barramento(programa.pid, tolera=tentativa == 0)
                break
            except Demorou:
                print("the program did not show up on the accessibility bus; starting it again")
                programa.kill()
                programa.wait()
        tabuleiro = Tabuleiro(app)
        foca("^Quenzo")
        if modo == "leitura":
            leitura(tabuleiro)
        elif modo == "partida":
            partida(tabuleiro, pasta)
        else:
            from accessibility_by_ear import joga_de_ouvido
            joga_de_ouvido(tabuleiro, Ouvinte(), teclas, espera, modo != "ouvido_antigo", modo == "ouvido_dica")
    finally:
        if programa is not None:
            programa.kill()
            programa.wait()
        shutil.rmtree(pasta, ignore_errors=True)
    print(f"accessibility {modo}: ok")


if __name__ == "__main__":
    main()
