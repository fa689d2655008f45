#!/usr/bin/python3
"""The board of the running program as a player sees it, read from screenshots of its
window and played with the mouse through XTEST, for the end-to-end test of quenzo.exe.

    windows_tabuleiro.py joga <Vardelo.dll> <window> <state file> <screenshot.png>
    windows_tabuleiro.py confere <Vardelo.dll> <window> <state file> <screenshot.png>

The reference pictures are made here from the resource module itself, as the tile set
composes them: a face over a base, black left out of both, lime and whatever neither
covers see-through; the background is the module's picture repeated from the board's
corner. Every screenshot is checked against the whole board painted from them (every
pixel between the tool bar area and the status bar), with the faces told apart by the
pixels of each tile that no later tile covers.

"joga" waits for the first board, then removes free matching pairs by mouse, each tile
first seen selected and then the pair seen gone with the status bar's counts changed,
until no pair is left; it ends once the name prompt of the ranking shows and writes what
it knows of the board to the state file. "confere" checks the board of that state again,
with the clock stopped, after the ranking window has closed. Exit status 0 when all
held, 1 with the reason otherwise.
"""
import json
import struct
import subprocess
import sys
import time

# The board window's client area and its parts (src/window/main_window.h).
LARGURA_CLIENTE = 617
ALTURA_CLIENTE = 490
TOPO_QUADRO = 44            # below the tool bar area
TOPO_STATUS = 469
ALTURA_STATUS = 21
# A tile and its face in the strips (src/tileset/tile_strips.h).
LARGURA_FACE, ALTURA_FACE = 40, 50
LARGURA_PECA, ALTURA_PECA = 46, 56
DESLOCAMENTO_FACE = 6
PASSO_FACES, PASSO_BASES = 41, 46
FACES = 42
NORMAL, SELECIONADA = 0, 1
SLOTS = 144
# The value panels of the status bar: left edge and width (src/window/main_window_commands.cpp).
PAINEL_POSSIBILIDADES = (100, 28)
PAINEL_JOGADAS = (208, 40)
PAINEL_PECAS = (318, 34)
PAINEL_TEMPO = (412, 50)

PRETO = (0, 0, 0)
LIMA = (0, 255, 0)
ESPERA = 20.0


def falha(motivo):
    print("FAIL: " + motivo, file=sys.stderr)
    sys.exit(1)


def executa(comando, o_que, confere=True):
    """Runs an X tool, which would wait without end on a server that a client holds grabbed;
    fails when it gives no answer or (with confere) an error."""
    try:
        saida = subprocess.run(comando, capture_output=True, timeout=ESPERA)
    except subprocess.TimeoutExpired:
        falha(f"the X server gave no answer to {o_que} in {ESPERA:.0f} s")
    if confere and saida.returncode != 0:
        falha(f"{o_que} failed: " + saida.stderr.decode(errors="replace").strip())
    return saida


# ---- The resource module ----------------------------------------------------------------

def recursos_do_modulo(caminho):
    """{(type, NAME or number): bytes} of a PE file's resources, the first language of each."""
    with open(caminho, "rb") as arquivo:
        dados = arquivo.read()
    pe = struct.unpack_from("<I", dados, 0x3C)[0]
    if dados[pe:pe + 4] != b"PE\0\0":
        falha(f"{caminho} is not a PE file")
    secoes, tamanho_opcional = struct.unpack_from("<H12xH", dados, pe + 6)
    opcional = pe + 24
    magia = struct.unpack_from("<H", dados, opcional)[0]
    diretorios = opcional + (96 if magia == 0x10B else 112)
    rva_recursos = struct.unpack_from("<I", dados, diretorios + 2 * 8)[0]
    tabela = opcional + tamanho_opcional
    lista = []
    for i in range(secoes):
        tamanho_virtual, endereco, tamanho_bruto, deslocamento = struct.unpack_from("<4I", dados, tabela + 40 * i + 8)
        lista.append((endereco, max(tamanho_virtual, tamanho_bruto), deslocamento))

    def no_arquivo(rva):
        for endereco, tamanho, deslocamento in lista:
            if endereco <= rva < endereco + tamanho:
                return rva - endereco + deslocamento
        falha(f"{caminho}: address {rva:#x} lies in no section")

    raiz = no_arquivo(rva_recursos)

    def entradas(diretorio):
        nomeadas, numeradas = struct.unpack_from("<HH", dados, raiz + diretorio + 12)
        for k in range(nomeadas + numeradas):
            nome, alvo = struct.unpack_from("<II", dados, raiz + diretorio + 16 + 8 * k)
            if nome & 0x80000000:
                comprimento = struct.unpack_from("<H", dados, raiz + (nome & 0x7FFFFFFF))[0]
                inicio = raiz + (nome & 0x7FFFFFFF) + 2
                chave = dados[inicio:inicio + 2 * comprimento].decode("utf-16-le").upper()
            else:
                chave = nome
            yield chave, alvo

    recursos = {}
    for tipo, por_tipo in entradas(0):
        for chave, por_nome in entradas(por_tipo & 0x7FFFFFFF):
            _, dado = next(entradas(por_nome & 0x7FFFFFFF))
            rva, tamanho = struct.unpack_from("<II", dados, raiz + dado)
            inicio = no_arquivo(rva)
            recursos[(tipo, chave)] = dados[inicio:inicio + tamanho]
    return recursos


def imagem_do_dib(dib, nome):
    """(width, height, rows of (r, g, b) tuples, top row first) of a bitmap resource."""
    tamanho, largura, altura, _, bits, compressao = struct.unpack_from("<IiiHHI", dib, 0)
    cores = struct.unpack_from("<I", dib, 32)[0]
    if compressao != 0 or bits not in (8, 24, 32):
        falha(f"bitmap {nome}: {bits} bits, compression {compressao}, which this test does not read")
    paleta = []
    inicio = tamanho
    if bits == 8:
        for k in range(cores or 256):
            b, g, r = dib[inicio + 4 * k:inicio + 4 * k + 3]
            paleta.append((r, g, b))
        inicio += 4 * (cores or 256)
    passo = (largura * bits // 8 + 3) & ~3
    linhas = []
    for y in range(abs(altura)):
        fonte = altura - 1 - y if altura > 0 else y
        linha = dib[inicio + fonte * passo:inicio + fonte * passo + passo]
        if bits == 8:
            linhas.append([paleta[i] for i in linha[:largura]])
        else:
            n = bits // 8
            linhas.append([(linha[n * x + 2], linha[n * x + 1], linha[n * x]) for x in range(largura)])
    return largura, abs(altura), linhas


class Arte:
    """The tiles of every face on the plain and the selected base, and the background."""

    def __init__(self, modulo):
        recursos = recursos_do_modulo(modulo)

        def bitmap(nome):
            if (2, nome) not in recursos:
                falha(f"{modulo} has no bitmap {nome}")
            return imagem_do_dib(recursos[(2, nome)], nome)

        _, _, faces = bitmap("ORIENTAL")
        _, _, bases = bitmap("ORIENTAL2")
        self.largura_fundo, self.altura_fundo, self.fundo = bitmap("FUNDO")
        # pecas[base][face]: rows of (r, g, b) or None where the tile is see-through.
        self.pecas = [[self.compoe(faces, bases, b, k) for k in range(FACES)] for b in (NORMAL, SELECIONADA)]
        # Each tile as runs of opaque pixels, (row, first column, bytes), for painting.
        self.trechos = [[self.em_trechos(p) for p in por_base] for por_base in self.pecas]
        # The pixels of a tile where the faces differ, in the order that tells them apart
        # soonest: where the plain tiles differ most first. A face is known for good once
        # a tenth of them were seen and only one face fits: no other tile lies exactly
        # where this one does, so no screenshot, however stale, shows another face there.
        variedade = {}
        for y in range(ALTURA_PECA):
            for x in range(LARGURA_PECA):
                variedade[(x, y)] = len({self.pecas[NORMAL][k][y][x] for k in range(FACES)})
        self.informativos = sorted((p for p in variedade if variedade[p] > 1), key=lambda p: -variedade[p])
        self.minimo_visto = len(self.informativos) // 10

    @staticmethod
    def compoe(faces, bases, b, k):
        linhas = []
        for y in range(ALTURA_PECA):
            linha = []
            for x in range(LARGURA_PECA):
                pixel = None
                xf = x - DESLOCAMENTO_FACE
                if 0 <= xf < LARGURA_FACE and y < ALTURA_FACE:
                    f = faces[y][PASSO_FACES * k + xf]
                    if f != PRETO:
                        pixel = f
                if pixel is None:
                    p = bases[y][PASSO_BASES * b + x]
                    if p != PRETO:
                        pixel = p
                linha.append(None if pixel == LIMA else pixel)
            linhas.append(linha)
        return linhas

    @staticmethod
    def em_trechos(peca):
        trechos = []
        for y, linha in enumerate(peca):
            x = 0
            while x < LARGURA_PECA:
                if linha[x] is None:
                    x += 1
                    continue
                inicio = x
                while x < LARGURA_PECA and linha[x] is not None:
                    x += 1
                trechos.append((y, inicio, bytes(c for p in linha[inicio:x] for c in p)))
        return trechos


# ---- The board's layout and rules (src/rules/layout.cpp, free_tiles.cpp, tiles.cpp) -------

def monta_layout():
    lugares = [None] * SLOTS
    for i in range(12):
        x = 12 - i
        lugares[i], lugares[32 + i], lugares[44 + i], lugares[75 + i] = (x, 0, 0), (x, 3, 0), (x, 4, 0), (x, 7, 0)
    for j in range(3, 11):
        lugares[9 + j], lugares[64 + j] = (13 - j, 1, 0), (13 - j, 6, 0)
    for j in range(2, 12):
        lugares[18 + j], lugares[55 + j] = (13 - j, 2, 0), (13 - j, 5, 0)
    for j in range(2):
        lugares[30 + j] = (14 - j, 3.5, 0)
    lugares[56] = (0, 3.5, 0)
    for j in range(6):
        for k in range(6):
            lugares[87 + 6 * j + k] = (9 - k, j + 1, 1)
    for j in range(4):
        for k in range(4):
            lugares[123 + 4 * j + k] = (8 - k, j + 2, 2)
    for j in range(2):
        for k in range(2):
            lugares[139 + 2 * j + k] = (7 - k, j + 3, 3)
    lugares[143] = (6.5, 3.5, 4)
    return lugares


LAYOUT = monta_layout()
# Top-left corner of each slot's tile in the client area (src/board/board_view.cpp).
POSICOES = [(round(x * LARGURA_FACE) + 6 * c + 4, round(y * ALTURA_FACE) - 6 * c + 58) for x, y, c in LAYOUT]


def relacoes():
    cobrem, esquerda, direita = ([[] for _ in range(SLOTS)] for _ in range(3))
    for s, (xs, ys, cs) in enumerate(LAYOUT):
        for i, (xi, yi, ci) in enumerate(LAYOUT):
            if i == s or not (ys - 1 < yi < ys + 1):
                continue
            if xs - 1 < xi < xs + 1 and ci > cs:
                cobrem[s].append(i)
            if ci == cs and xi == xs - 1:
                esquerda[s].append(i)
            if ci == cs and xi == xs + 1:
                direita[s].append(i)
    return cobrem, esquerda, direita


COBREM, ESQUERDA, DIREITA = relacoes()


def livre(s, removidas):
    if s in removidas:
        return False
    if any(i not in removidas for i in COBREM[s]):
        return False
    return not (any(i not in removidas for i in ESQUERDA[s]) and any(i not in removidas for i in DIREITA[s]))


def grupo(face):
    if 27 <= face <= 30:
        return 27
    if 35 <= face <= 38:
        return 35
    return face


def copias(face):
    return 1 if grupo(face) in (27, 35) else 4


# ---- The window -------------------------------------------------------------------------

class Janela:
    def __init__(self, janela, captura):
        self.id = janela
        self.topo = None
        # Where the screenshot of a failure goes: beside the one left for people to see.
        self.falha = captura[:-4] + "-falha.png" if captura.endswith(".png") else captura + "-falha.png"

    def captura(self):
        """The client area's pixels, row by row, as bytes of r, g, b."""
        dados = executa(["import", "-window", self.id, "-depth", "8", "ppm:-"], "a screenshot of the window").stdout
        campos, fim = [], 0
        while len(campos) < 4:
            while dados[fim:fim + 1].isspace():
                fim += 1
            inicio = fim
            while not dados[fim:fim + 1].isspace():
                fim += 1
            campos.append(dados[inicio:fim])
        largura, altura = int(campos[1]), int(campos[2])
        pixels = dados[fim + 1:]
        if largura != LARGURA_CLIENTE:
            falha(f"the window is {largura} pixels wide, not {LARGURA_CLIENTE}")
        # The menu bar lies above the client area, which ends the window.
        topo = altura - ALTURA_CLIENTE
        if topo <= 0:
            falha(f"the window is {altura} pixels high: no room for the menu bar above {ALTURA_CLIENTE}")
        self.topo = topo
        passo = 3 * largura
        return [pixels[(topo + y) * passo:(topo + y + 1) * passo] for y in range(ALTURA_CLIENTE)]

    def salva(self, linhas, caminho):
        cabecalho = f"P6\n{LARGURA_CLIENTE} {ALTURA_CLIENTE}\n255\n".encode()
        subprocess.run(["convert", "ppm:-", caminho], input=cabecalho + b"".join(linhas), check=True, timeout=ESPERA)

    def clica(self, s):
        x, y = POSICOES[s]
        # The face's middle: no other tile's rectangle holds it while the tile is free.
        executa(["xdotool", "mousemove", "--window", self.id, str(x + DESLOCAMENTO_FACE + LARGURA_FACE // 2),
                 str(self.topo + y + ALTURA_FACE // 2), "click", "1"], f"a click on slot {s}")


def painel(linhas, lugar):
    x, largura = lugar
    return b"".join(linhas[y][3 * x:3 * (x + largura)] for y in range(TOPO_STATUS, TOPO_STATUS + ALTURA_STATUS))


def janela_visivel(titulo):
    saida = executa(["xdotool", "search", "--onlyvisible", "--name", titulo], "a search for a window", confere=False).stdout.split()
    return saida[0].decode() if saida else None


# ---- The board as it should look ---------------------------------------------------------

class Tabuleiro:
    def __init__(self, arte, faces=None, removidas=()):
        self.arte = arte
        self.faces = dict(faces or {})   # slot -> face, where the screen told it
        self.removidas = set(removidas)
        self.provaveis = {}              # slot -> a face that fits what shows of it
        self.duvidas = {}                # slot -> why its face is not known
        self.sem_face = []               # slots that no face fits
        self.selecionada = None
        self.fundo = self.fundo_ladrilhado()

    def fundo_ladrilhado(self):
        a = self.arte
        linhas = []
        for y in range(ALTURA_CLIENTE):
            fonte = b"".join(bytes(p) for p in a.fundo[y % a.altura_fundo])
            repeticoes = LARGURA_CLIENTE // a.largura_fundo + 1
            linhas.append((fonte * repeticoes)[:3 * LARGURA_CLIENTE])
        return linhas

    def visiveis(self):
        return [s for s in range(SLOTS) if s not in self.removidas]

    def identifica(self, tela, fora=None):
        """Tells the faces of the tiles from the screen, from the front tile backwards: a
        tile's face is the one whose tile equals the screen wherever no later tile covers
        it and the faces differ. A tile that shows too little to tell has the first face
        that fits until it shows more, and one that fits none, face 0, which the board's
        picture then shows as a difference. Nothing is seen of the board inside rectangle
        fora (x0, y0, x1, y1), where another window lies."""
        coberta = bytearray(LARGURA_CLIENTE * ALTURA_CLIENTE)
        if fora:
            esquerda, direita = max(0, fora[0]), min(LARGURA_CLIENTE, fora[2])
            for y in range(max(0, fora[1]), min(ALTURA_CLIENTE, fora[3])):
                linha = y * LARGURA_CLIENTE
                coberta[linha + esquerda:linha + direita] = b"\1" * max(0, direita - esquerda)
        self.provaveis = {}
        self.duvidas = {}
        self.sem_face = []
        for s in reversed(self.visiveis()):
            x0, y0 = POSICOES[s]
            base = SELECIONADA if s == self.selecionada else NORMAL
            k = self.faces.get(s)
            if k is None:
                vistos = [(x, y, tela[y0 + y][3 * (x0 + x):3 * (x0 + x) + 3]) for x, y in self.arte.informativos
                          if not coberta[(y0 + y) * LARGURA_CLIENTE + x0 + x]]
                achadas = [f for f in range(FACES) if self.cabe(self.arte.pecas[base][f], vistos)]
                if len(achadas) == 1 and len(vistos) >= self.arte.minimo_visto:
                    self.faces[s] = k = achadas[0]
                else:
                    self.provaveis[s] = k = achadas[0] if achadas else 0
                    if not achadas:
                        self.sem_face.append(s)
                    self.duvidas[s] = (f"{len(vistos)} of its {len(self.arte.informativos)} telling pixels seen, "
                                       f"faces {achadas} fit")
            for y, x, pixels in self.arte.trechos[base][k]:
                inicio = (y0 + y) * LARGURA_CLIENTE + x0 + x
                coberta[inicio:inicio + len(pixels) // 3] = b"\1" * (len(pixels) // 3)

    @staticmethod
    def cabe(peca, vistos):
        for x, y, pixel in vistos:
            esperado = peca[y][x]
            if esperado is not None and bytes(esperado) != pixel:
                return False
        return True

    def pinta(self):
        """The board between the tool bar area and the status bar as it should show: the
        background, then every tile on the board in slot order, each with its face, or with
        one that fits what shows of it while that is too little to tell."""
        linhas = [bytearray(self.fundo[y]) for y in range(ALTURA_CLIENTE)]
        for s in self.visiveis():
            x0, y0 = POSICOES[s]
            base = SELECIONADA if s == self.selecionada else NORMAL
            for y, x, pixels in self.arte.trechos[base][self.faces.get(s, self.provaveis.get(s, 0))]:
                linhas[y0 + y][3 * (x0 + x):3 * (x0 + x) + len(pixels)] = pixels
        return linhas

    def diferencas(self, tela, fora=None):
        """The pixels of the board that differ from the screen, outside rectangle fora
        (x0, y0, x1, y1) of the client area, as (x, y), the first thousand of them."""
        esperado = self.pinta()
        lista = []
        for y in range(TOPO_QUADRO, TOPO_STATUS):
            if esperado[y] == tela[y]:
                continue
            for x in range(LARGURA_CLIENTE):
                if fora and fora[0] <= x < fora[2] and fora[1] <= y < fora[3]:
                    continue
                if esperado[y][3 * x:3 * x + 3] != tela[y][3 * x:3 * x + 3]:
                    lista.append((x, y))
                    if len(lista) == 1000:
                        return lista
        return lista

    def descreve(self, diferentes):
        """Where differing pixels lie, and in which tiles' rectangles."""
        xs, ys = [x for x, _ in diferentes], [y for _, y in diferentes]
        pecas = sorted({s for s in self.visiveis() for x, y in diferentes
                        if 0 <= x - POSICOES[s][0] < LARGURA_PECA and 0 <= y - POSICOES[s][1] < ALTURA_PECA})
        quantos = f"{len(diferentes)}" if len(diferentes) < 1000 else "1000 or more"
        sem_face = f"; no composed tile fits what shows of slots {sorted(self.sem_face)}" if self.sem_face else ""
        return (f"{quantos} pixels differ, within x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)} of the client area, "
                f"in the rectangles of slots {pecas}{sem_face}")

    def pares(self, so_as_vistas=False):
        """The pairs of free tiles, in the order the program counts them. A free tile whose
        face is not known fails the test, unless so_as_vistas: then it is left out."""
        livres = [s for s in self.visiveis() if livre(s, self.removidas)]
        desconhecidas = [s for s in livres if s not in self.faces]
        if so_as_vistas:
            livres = [s for s in livres if s in self.faces]
        elif desconhecidas:
            falha(f"the faces of the free tiles {desconhecidas} cannot be told from the screen ("
                  + "; ".join(f"slot {s}: {self.duvidas.get(s)}" for s in desconhecidas)
                  + f"; tiles removed: {sorted(self.removidas)})")
        return [(a, b) for n, a in enumerate(livres) for b in livres[n + 1:]
                if grupo(self.faces[a]) == grupo(self.faces[b])]

    def confere_contagem_de_faces(self):
        vistas = {}
        for s, k in self.faces.items():
            vistas[k] = vistas.get(k, 0) + 1
        demais = {k: n for k, n in vistas.items() if n > copias(k)}
        if demais:
            falha(f"faces seen more often than the set holds them (face: times): {demais}")


def espera_tabuleiro(janela, tabuleiro, motivo, tambem=lambda tela: None, fora=None):
    """Waits until the screen shows the board as it should, outside rectangle fora (or what
    fora() gives, when it is a function), and tambem(screen) finds nothing wrong (it
    returns what is wrong, or None); fails with motivo and what the last screenshot showed
    otherwise, leaving that screenshot beside the other."""
    limite = time.monotonic() + ESPERA
    while True:
        tela = janela.captura()
        outra = fora() if callable(fora) else fora
        tabuleiro.identifica(tela, outra)
        diferentes = tabuleiro.diferencas(tela, outra)
        errado = tabuleiro.descreve(diferentes) if diferentes else tambem(tela)
        if errado is None:
            return tela
        if time.monotonic() > limite:
            janela.salva(tela, janela.falha)
            falha(f"{motivo}: {errado} (screenshot: {janela.falha})")
        time.sleep(0.1)


class Status:
    """The pictures of the status bar's counts, tied to the numbers they must show: the same
    number always shows the same picture, and another number another picture."""

    def __init__(self, nome, lugar):
        self.nome, self.lugar = nome, lugar
        self.por_numero, self.por_figura = {}, {}

    def confere(self, tela, numero):
        figura = painel(tela, self.lugar)
        if self.por_numero.get(numero, figura) != figura:
            return f"the {self.nome} panel shows {numero} unlike it did before"
        if self.por_figura.get(figura, numero) != numero:
            return f"the {self.nome} panel shows {numero} as it showed {self.por_figura[figura]}"
        return None

    def guarda(self, tela, numero):
        figura = painel(tela, self.lugar)
        self.por_numero[numero] = figura
        self.por_figura[figura] = numero


def joga(modulo, id_janela, estado, captura):
    arte = Arte(modulo)
    janela = Janela(id_janela, captura)
    tabuleiro = Tabuleiro(arte)

    # The first board: every tile on it, each equal to a composed tile.
    tela = espera_tabuleiro(janela, tabuleiro, "the first board does not show the composed tiles")
    janela.salva(tela, captura)
    tabuleiro.confere_contagem_de_faces()
    livres = [s for s in range(SLOTS) if livre(s, set())]
    print(f"first board: all {SLOTS} tiles as composed, pixel for pixel, with the background; "
          f"the faces of {len(tabuleiro.faces)} told, the {len(livres)} free ones among them")

    contas = [Status("Possibilidades", PAINEL_POSSIBILIDADES), Status("Jogadas", PAINEL_JOGADAS),
              Status("Peças", PAINEL_PECAS)]

    def numeros():
        return (len(tabuleiro.pares()), len(tabuleiro.removidas) // 2, SLOTS - len(tabuleiro.removidas))

    def status_errado(tela):
        return next((e for c, n in zip(contas, numeros()) if (e := c.confere(tela, n))), None)

    def guarda_status(tela):
        for c, n in zip(contas, numeros()):
            c.guarda(tela, n)

    # The name prompt of the ranking, which comes over the board once no pair is left.
    prompt = None

    def sobre_o_tabuleiro():
        nonlocal prompt
        prompt = janela_visivel("^Novo recorde!!$")
        if prompt is None:
            return None
        p, o = geometria(prompt), geometria(id_janela)
        x, y = p["X"] - o["X"], p["Y"] - o["Y"] - janela.topo
        return (x, y, x + p["WIDTH"], y + p["HEIGHT"])

    def depois_do_par(tela):
        # A tile the prompt hides may not have shown yet: the board is read whole again
        # once the ranking window has closed.
        pares = tabuleiro.pares(so_as_vistas=prompt is not None)
        if prompt and pares:
            falha(f"the game ended with {len(pares)} pairs on the board, such as slots {pares[0]}")
        if prompt:
            return None
        if not pares:
            return "no pair is left, and no name prompt came"
        return status_errado(tela)

    guarda_status(tela)
    inicio = time.monotonic()
    while not prompt:
        a, b = tabuleiro.pares()[0]
        janela.clica(a)
        tabuleiro.selecionada = a
        espera_tabuleiro(janela, tabuleiro, f"slot {a} (face {tabuleiro.faces[a]}) does not show selected after a click")
        janela.clica(b)
        tabuleiro.selecionada = None
        tabuleiro.removidas |= {a, b}
        tela = espera_tabuleiro(janela, tabuleiro, f"after a click on slot {b}, the pair of slots {a} and {b}",
                                tambem=depois_do_par, fora=sobre_o_tabuleiro)
        tabuleiro.confere_contagem_de_faces()
        if not prompt:
            guarda_status(tela)
        if len(tabuleiro.removidas) == 2:
            print(f"first pair, slots {a} and {b}: selected, then gone, the counts of the status bar changed")

    print(f"played {len(tabuleiro.removidas) // 2} pairs by mouse in {time.monotonic() - inicio:.1f} s, "
          f"{SLOTS - len(tabuleiro.removidas)} tiles left; the name prompt came")
    with open(estado, "w") as arquivo:
        json.dump({"faces": tabuleiro.faces, "removidas": sorted(tabuleiro.removidas)}, arquivo)


def geometria(janela):
    saida = executa(["xdotool", "getwindowgeometry", "--shell", janela], "the place of a window")
    campos = dict(linha.split("=", 1) for linha in saida.stdout.decode().split())
    return {nome: int(campos[nome]) for nome in ("X", "Y", "WIDTH", "HEIGHT")}


def confere(modulo, id_janela, estado, captura):
    with open(estado) as arquivo:
        guardado = json.load(arquivo)
    tabuleiro = Tabuleiro(Arte(modulo), {int(s): k for s, k in guardado["faces"].items()}, guardado["removidas"])
    janela = Janela(id_janela, captura)
    tela = espera_tabuleiro(janela, tabuleiro, "the board after the ranking window is not the one the game ended with")
    if pares := tabuleiro.pares():
        falha(f"the game ended with {len(pares)} pairs on the board, such as slots {pares[0]}")
    # The clock stopped for good at the end of the game.
    time.sleep(1.5)
    if painel(janela.captura(), PAINEL_TEMPO) != painel(tela, PAINEL_TEMPO):
        falha("the clock still runs after the end of the game")
    print("after the ranking window: the board the game ended with, pixel for pixel, and the clock stopped")


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "joga":
        joga(*sys.argv[2:])
    elif len(sys.argv) == 6 and sys.argv[1] == "confere":
        confere(*sys.argv[2:])
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main()
