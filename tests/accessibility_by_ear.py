"""A player who knows the board only from what a screen reader says.

It hears each tile the cursor lands on (its name and description), the notices and the
selection of a tile, and remembers where it heard which free tile. When the tile under the
cursor has a free partner it has heard of, it selects it and goes to the partner: with C
when the program has it, else with Tab until it hears the partner's place; then Space.
Otherwise, with C, it asks for a partner it has not heard yet (C goes to one, or the
program says there is none); without C, or when there is none, it presses Tab to hear the
next free tile. It counts its key presses and the
characters a reader would speak: each focused tile's name and description (a repeat of the
tile just spoken is not spoken again), each notice, and "selecionada" for a selection.
"""
import time

ESTADOS = {"livre", "presa", "selecionada", "dica"}
SELECIONADA = "selecionada"
LIMITE_TECLAS = 6000


def grupo(nome):
    primeira = nome.split(":")[0].split(" ")[0]
    return primeira if primeira in ("Estação", "Flor") else nome


def lugar(descricao):
    return ", ".join(p for p in descricao.split(", ") if p not in ESTADOS)


class Ouvido:
    def __init__(self, ouvinte):
        self.ouvinte = ouvinte
        self.lidos = 0
        self.caracteres = 0
        self.atual = None          # (name, description) of the tile last spoken
        self.focos = 0
        self.avisos = []
        self.selecoes = 0

    def escuta(self):
        eventos = self.ouvinte.eventos
        while self.lidos < len(eventos):
            tipo, papel, nome, descricao, detalhe = eventos[self.lidos]
            self.lidos += 1
            if papel == "list item" and tipo == "object:state-changed:focused" and detalhe == 1:
                if (nome, descricao) != self.atual:
                    self.caracteres += len(nome) + 1 + len(descricao)
                self.atual = (nome, descricao)
                self.focos += 1
            elif papel == "list item" and tipo == "object:state-changed:selected" and detalhe == 1:
                self.caracteres += len(SELECIONADA)
                self.selecoes += 1
            elif papel == "notification" and tipo.endswith("accessible-name"):
                self.caracteres += len(nome)
                self.avisos.append(nome)


def joga_com_dica(tabuleiro, ouvido, aperta, gira):
    """F5 for every pair: out of the ranking, but the fewest keys a listener can use."""
    pares = 0
    while True:
        gira(0.05)   # the last pair's events are all in
        avisos = len(ouvido.avisos)
        aperta("F5", lambda: len(ouvido.avisos) > avisos)
        if not ouvido.avisos[avisos].startswith("Dica"):
            return pares
        restam = tabuleiro.valor("Peças")
        # The cursor is on the first hinted tile; the first Space of a game shows its mark.
        for _ in range(2):
            selecoes = ouvido.selecoes
            if aperta("space", lambda: ouvido.selecoes > selecoes, 2):
                break
        focos = ouvido.focos
        aperta("c", lambda: ouvido.focos > focos)
        aperta("space", lambda: tabuleiro.valor("Peças") == restam - 2)
        pares += 1
        if tabuleiro.valor("Possibilidades") == 0:
            return pares


def joga_de_ouvido(tabuleiro, ouvinte, teclas, espera, teclas_novas, com_dica=False):
    from gi.repository import GLib

    ouvido = Ouvido(ouvinte)
    memoria = {}               # place -> name of the free tiles heard and not yet taken
    apertadas = 0
    pares = 0

    def gira(segundos):
        limite = time.monotonic() + segundos
        while time.monotonic() < limite:
            GLib.MainContext.default().iteration(False)
            time.sleep(0.005)
        ouvido.escuta()

    def aperta(tecla, ate, segundos=10.0):
        nonlocal apertadas
        apertadas += 1
        teclas(tecla)
        limite = time.monotonic() + segundos
        while time.monotonic() < limite:
            GLib.MainContext.default().iteration(False)
            ouvido.escuta()
            if ate():
                return True
            time.sleep(0.005)
        return False

    def lembra():
        if ouvido.atual and not ouvido.atual[1].startswith("presa"):
            memoria[lugar(ouvido.atual[1])] = ouvido.atual[0]

    def parceiro():
        if not ouvido.atual or not not ouvido.atual[1].startswith("presa"):
            return None
        aqui = lugar(ouvido.atual[1])
        return next((l for l, n in memoria.items() if l != aqui and grupo(n) == grupo(ouvido.atual[0])), None)

    def novo_foco():
        antes = ouvido.focos
        return lambda: ouvido.focos > antes

    ouvinte.limpa()
    inicio = time.monotonic()
    caracteres_no_inicio = ouvido.caracteres
    if com_dica:
        pares = joga_com_dica(tabuleiro, ouvido, aperta, gira)
        tabs_sem_par = LIMITE_TECLAS
    else:
        aperta("Home", novo_foco(), 3)
        lembra()
        tabs_sem_par = 0
    # The families C found no free partner for. The tile C was asked from stays free and
    # remembered, so a partner freed later is matched from memory as soon as it is heard:
    # C is never asked for that family again.
    sem_par = set()
    while apertadas < LIMITE_TECLAS and not com_dica:
        alvo = parceiro()
        aqui = lugar(ouvido.atual[1]) if ouvido.atual else None
        livre = ouvido.atual and not ouvido.atual[1].startswith("presa")
        if alvo is None and teclas_novas and livre and grupo(ouvido.atual[0]) not in sem_par:
            avisos = len(ouvido.avisos)
            aperta("c", lambda: lugar(ouvido.atual[1]) != aqui or len(ouvido.avisos) > avisos)
            if lugar(ouvido.atual[1]) == aqui:
                sem_par.add(grupo(ouvido.atual[0]))
                continue
            lembra()
            aqui = lugar(ouvido.atual[1])
            alvo = parceiro()
        if alvo is None:
            aperta("Tab", novo_foco())
            lembra()
            tabs_sem_par += 1
            if tabs_sem_par > 2 * 144:
                break
            continue
        tabs_sem_par = 0
        restam = tabuleiro.valor("Peças")
        selecoes = ouvido.selecoes
        aperta("space", lambda: ouvido.selecoes > selecoes, 3)
        if teclas_novas:
            avisos = len(ouvido.avisos)
            aperta("c", lambda: lugar(ouvido.atual[1]) != aqui or len(ouvido.avisos) > avisos)
        else:
            for _ in range(144):
                if lugar(ouvido.atual[1]) == alvo:
                    break
                aperta("Tab", novo_foco())
                lembra()
        lembra()
        ali = lugar(ouvido.atual[1])
        if ali == aqui or grupo(ouvido.atual[0]) != grupo(memoria.get(aqui, "")):
            # What it remembered was wrong; it forgets it and listens again.
            memoria.pop(alvo, None)
            continue
        aperta("space", lambda: tabuleiro.valor("Peças") == restam - 2)
        gira(0.05)
        memoria.pop(aqui, None)
        memoria.pop(ali, None)
        pares += 1
        lembra()
        if tabuleiro.valor("Possibilidades") == 0:
            break
    gira(0.3)
    segundos = time.monotonic() - inicio
    # The pairs are the ones the board lost: a Space that the machine was too busy to act on
    # in time is not a pair.
    pares = (144 - tabuleiro.valor("Peças")) // 2
    if pares == 0:
        raise SystemExit("FAIL: no pair was found by ear")
    falados = ouvido.caracteres - caracteres_no_inicio
    jeito = "F5, Space and C" if com_dica else "C and the other keys" if teclas_novas else "arrows, Tab and Space only"
    print(f"by ear ({jeito}): "
          f"{pares} pairs, {tabuleiro.valor('Peças')} tiles left, {apertadas} keys, {falados} characters spoken, "
          f"{segundos:.0f} s")
    print(f"  keys per pair: {apertadas / pares:.1f}")
    print(f"  characters spoken per pair: {falados / pares:.0f}")
    print(f"  notices heard: {len(ouvido.avisos)}, for example {ouvido.avisos[:2]}")
