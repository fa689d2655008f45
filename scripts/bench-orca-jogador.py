#!/usr/bin/python3
"""The player of scripts/bench-orca, inside a session of its own (bench-orca-sessao.sh).

    bench-orca-jogador.py <program directory> c|tab <deals> <session folder>

Starts what a desktop has for a blind player: a sound server whose one sink plays at the
sample rate into nothing, speech-dispatcher with espeak-ng on it, the accessibility bus, a
window manager and Orca with its defaults, its debug log written line by line; then the game.
It plays whole ranked deals knowing only what Orca says (the SPEECH OUTPUT lines of that log)
and prints, per pair: the keys pressed, the characters Orca spoke (its own words included),
the seconds of sound played; how many pair outcomes were heard when the next key came 0.3 s
after the Space (speech-dispatcher's log says how far its playback got: the word marks Orca
puts in every utterance are reported as they are played); and the keys Orca answered with
nothing but their own name.

"c": with nothing selected, C says whether the tile under the cursor has a free partner (it
goes there); a tile with a partner is taken with Space, C and Space. "espaco": Space selects
the tile under the cursor and C goes to its partner, or says there is none and Space drops
the selection again. Both walk to another tile with N, the next free tile that has a free
partner, where the program has it, and with Tab where it has not.
"""
import datetime
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time

ORIGEM, JEITO, PARTIDAS, PASTA = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
TAXA = 22050
APOS_O_PAR = 0.3
LIMITE_TECLAS = 1500
FILHOS = []

NOME = (r"(?:Círculo|Bambu|Caractere) [1-9]|Estação (?:primavera|verão|outono|inverno)"
        r"|Vento (?:leste|sul|oeste|norte)|Flor (?:ameixeira|orquídea|crisântemo|bambu)"
        r"|Dragão (?:vermelho|verde|branco)")
LUGAR = r"L\d+(?: e meia)? C\d+(?: e meia)?(?: N\d)?"
PECA = re.compile(rf"({NOME})[.,] ((?:(?:presa|selecionada|dica), )*)({LUGAR})")
ORCA = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - (SPEECH OUTPUT: '(.*)'\s?\{|DEFAULT: Interrupting presentation)")
SPEECHD = re.compile(r"^\[\w+ \w+ +\d+ (\d\d):(\d\d):(\d\d) \d+ : (\d+)\] speechd: +(.*)$")
MARCA = re.compile(r"speak_queue reporting index mark \|([^|]*)\|")
ECOS = {"espaço", "tab", "c", "s", "n", "home", "end", "control da esquerda", "shift da esquerda", "enter",
        "seta para cima", "seta para baixo", "seta para esquerda", "seta para direita", "f2", "f3", "f4", "f5"}

INICIO = None


def segundos(h, m, s):
    """Seconds of the day, kept growing past midnight."""
    t = int(h) * 3600 + int(m) * 60 + float(s)
    if INICIO is not None and t < INICIO - 43200:
        t += 86400
    return t


def agora():
    n = datetime.datetime.now()
    return segundos(n.hour, n.minute, n.second + n.microsecond / 1e6)


def inicia(argumentos, nome, **opcoes):
    # Each in a process group of its own, which is ended whole: speech-dispatcher's module,
    # Orca's helpers.
    processo = subprocess.Popen(argumentos, stdout=open(os.path.join(PASTA, nome), "w"),
                                stderr=subprocess.STDOUT, start_new_session=True, **opcoes)
    FILHOS.append(processo)
    return processo


def encerra():
    for processo in reversed(FILHOS):
        if processo.poll() is None:
            try:
                os.killpg(processo.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
    for processo in FILHOS:
        try:
            processo.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(processo.pid, signal.SIGKILL)
            processo.wait()


def espera(motivo, condicao, limite=30.0):
    fim = time.monotonic() + limite
    while time.monotonic() < fim:
        valor = condicao()
        if valor:
            return valor
        time.sleep(0.02)
    raise SystemExit(f"FAIL ({JEITO}): {motivo}")


class Som(threading.Thread):
    """The sink's monitor, read as it plays: the seconds that carried sound."""

    def __init__(self):
        super().__init__(daemon=True)
        self.soando = 0.0
        self.trava = threading.Lock()

    def run(self):
        leitor = subprocess.Popen(["parec", "--raw", "--format=s16le", f"--rate={TAXA}", "--channels=1",
                                   "--latency-msec=20", "-d", "ouvido.monitor"], stdout=subprocess.PIPE,
                                  start_new_session=True)
        FILHOS.append(leitor)
        bloco = TAXA * 2 // 50
        while True:
            dados = leitor.stdout.read(bloco)
            if not dados:
                return
            pico = max(abs(int.from_bytes(dados[i:i + 2], "little", signed=True)) for i in range(0, len(dados) - 1, 8))
            if pico > 300:
                with self.trava:
                    self.soando += len(dados) / (2 * TAXA)

    def total(self):
        with self.trava:
            return self.soando


class Orca:
    """What Orca says, read from its debug log as it is written: (time, text) for each
    utterance, (time, None) for each interruption."""

    def __init__(self, arquivo):
        self.arquivo = arquivo
        self.posicao = 0
        self.resto = ""
        self.eventos = []

    def le(self):
        if not os.path.exists(self.arquivo):
            return self.eventos
        with open(self.arquivo, encoding="utf-8", errors="replace") as f:
            f.seek(self.posicao)
            dados = f.read()
            self.posicao = f.tell()
        linhas = (self.resto + dados).split("\n")
        self.resto = linhas.pop()
        for linha in linhas:
            m = ORCA.match(linha)
            if m:
                self.eventos.append((segundos(m[1], m[2], m[3]), m[5] if m[4].startswith("SPEECH") else None))
        return self.eventos

    def falas(self, desde):
        return [t for _, t in self.le()[desde:] if t is not None]


def sem_eco(falas):
    return [f for f in falas if f.strip().lower() not in ECOS]


def grupo(nome):
    primeira = nome.split(" ")[0]
    return primeira if primeira in ("Estação", "Flor") else nome


class Jogador:
    def __init__(self, orca):
        self.orca = orca
        self.teclas = 0
        self.mudas = []             # keys Orca answered with nothing but their name
        self.atual = None           # (name, states, place) of the tile last heard
        self.memoria = {}           # place -> name of the free tiles heard and not yet taken
        self.pares = []             # (time of the Space, time of the next key)
        self.fim = None
        self.depois_do_par = False
        self.tem_n = None
        self.caladas = 0

    def aperta(self, tecla, resposta=True):
        """Presses a key as a person does; returns what Orca said after it."""
        if self.depois_do_par:
            espera_ate = self.pares[-1][0] + APOS_O_PAR
            while agora() < espera_ate:
                time.sleep(0.002)
        desde = len(self.orca.le())
        momento = agora()
        subprocess.run(["xdotool", "key", "--delay", "0", tecla], check=True)
        self.teclas += 1
        if self.depois_do_par:
            self.pares[-1] = (self.pares[-1][0], momento)
            self.depois_do_par = False
        if not resposta:
            return []
        # What Orca says comes in a burst; quiet for a while, the burst is over.
        fim = time.monotonic() + 3.0
        ultimo, contagem = time.monotonic(), 0
        while time.monotonic() < fim:
            n = len(self.orca.falas(desde))
            if n != contagem:
                contagem, ultimo = n, time.monotonic()
            elif sem_eco(self.orca.falas(desde)) and time.monotonic() - ultimo > 0.2:
                break
            time.sleep(0.01)
        falas = self.orca.falas(desde)
        if not sem_eco(falas):
            self.mudas.append(tecla)
            self.caladas += 1
            if self.caladas > 8:
                raise SystemExit(f"FAIL ({JEITO}): Orca said nothing for 8 keys in a row, the last {tecla}")
        else:
            self.caladas = 0
        self.ouve(falas)
        return falas

    def ouve(self, falas):
        texto = " ".join(falas)
        for nome, estados, lugar in PECA.findall(texto):
            self.atual = (nome, estados, lugar)
            if "presa" not in estados:
                self.memoria[lugar] = nome
        if "Sem jogadas" in texto or "Você venceu" in texto or "Novo recorde" in texto:
            self.fim = texto

    def livre(self):
        return self.atual is not None and "presa" not in self.atual[1]

    def parceiro(self):
        if not self.livre():
            return None
        nome, _, aqui = self.atual
        return next((l for l, n in self.memoria.items() if l != aqui and grupo(n) == grupo(nome)), None)

    def tira(self, tecla, de):
        """The Space that should take the pair with the tile at place de. The player goes on
        quickly: it listens for 0.3 s only, and its next key is N (or Tab), which needs
        nothing more to be heard."""
        if not self.livre() or self.atual[2] == de:
            return False
        ali = self.atual[2]
        desde = len(self.orca.le())
        momento = agora()
        subprocess.run(["xdotool", "key", "--delay", "0", tecla], check=True)
        self.teclas += 1
        while agora() < momento + APOS_O_PAR - 0.02:
            time.sleep(0.005)
        falas = self.orca.falas(desde)
        self.ouve(falas)
        if not any("Par removido" in f for f in falas):
            # Slower than that: the pair is told a little later, or was not made.
            fim = time.monotonic() + 2.0
            while time.monotonic() < fim and not any("Par removido" in f for f in self.orca.falas(desde)):
                time.sleep(0.01)
            falas = self.orca.falas(desde)
            self.ouve(falas)
            if not any("Par removido" in f for f in falas):
                return False
            momento = None
        self.memoria.pop(de, None)
        self.memoria.pop(ali, None)
        if self.fim is None:
            self.pares.append((momento, None))
            self.depois_do_par = momento is not None
            self.anda()
        else:
            self.pares.append((None, None))
        return True

    def anda(self):
        """To another tile: N (the next free tile with a free partner) where the program has
        it, else Tab. False when N says there is no pair."""
        if self.tem_n is not False:
            falas = self.aperta("n")
            if self.tem_n is None:
                self.tem_n = bool(sem_eco(falas))
                if not self.tem_n:
                    self.mudas.remove("n")
            if self.tem_n:
                return not any("Sem par" in f for f in falas)
        self.aperta("Tab")
        return True

    def par_com_c(self, de):
        """Space on the tile at de, C to its partner, Space: the pair."""
        self.aperta("space")
        self.aperta("c")
        if not self.tira("space", de) and self.atual and "selecionada" in self.atual[1]:
            self.aperta("space")

    def joga(self):
        self.aperta("Home")
        sem_par = set()
        voltas = 0
        while self.fim is None and self.teclas < LIMITE_TECLAS and voltas < 300:
            if not self.livre():
                voltas += 1
                if not self.anda():
                    break
                continue
            nome, _, aqui = self.atual
            if JEITO == "espaco":
                # Space first, then C: a partner, or "Sem par" and Space again.
                self.aperta("space")
                falas = self.aperta("c")
                if any("Sem par" in f for f in falas) or self.atual[2] == aqui:
                    self.aperta("space")
                    voltas += 1
                    if not self.anda():
                        break
                    continue
                voltas = 0
                self.tira("space", aqui)
                continue
            alvo = self.parceiro()
            if alvo is None and grupo(nome) not in sem_par:
                # With nothing selected, C says whether the tile has a free partner.
                falas = self.aperta("c")
                if any("Sem par" in f for f in falas) or self.atual[2] == aqui:
                    sem_par.add(grupo(nome))
                    continue
                alvo = aqui
            if alvo is None:
                voltas += 1
                if not self.anda():
                    break
                continue
            voltas = 0
            sem_par.discard(grupo(self.atual[0]))
            self.par_com_c(self.atual[2])
        # The last pair of a game is followed by the name prompt, not by a board key.
        self.depois_do_par = False


def janela(titulo):
    saida = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", titulo], capture_output=True, text=True)
    return saida.stdout.split()


def marcas_do_speechd():
    """(time, mark) of every word mark speech-dispatcher's playback reached, and the times of
    its stops."""
    marcas, paradas = [], []
    with open(os.path.join(PASTA, "speechd-log", "speech-dispatcher.log"), encoding="utf-8", errors="replace") as f:
        for linha in f:
            m = SPEECHD.match(linha)
            if not m:
                continue
            t = segundos(m[1], m[2], m[3]) + int(m[4]) / 1e6
            marca = MARCA.search(m[5])
            if marca:
                marcas.append((t, marca[1]))
            elif "speak_queue stopping" in m[5]:
                paradas.append(t)
    return marcas, paradas


def ouvidos(orca, pares):
    """How many pair outcomes a listener heard before the next key cut Orca off: begun (its
    first word's mark reached) and with its first word whole (the next mark reached). The
    utterances Orca queued after its last interruption play in order, each ending with
    speech-dispatcher's end mark."""
    marcas, paradas = marcas_do_speechd()
    eventos = orca.le()
    comecados = inteiros = medidos = 0
    for espaco, proxima in pares:
        if espaco is None or proxima is None:
            continue
        medidos += 1
        desfecho = next((t for t, x in eventos if x is not None and t >= espaco and "Par removido" in x), None)
        if desfecho is None or desfecho >= proxima:
            continue
        corte = max((t for t, x in eventos if x is None and t <= desfecho), default=espaco)
        indice = sum(1 for t, x in eventos if x is not None and corte <= t < desfecho)
        parada = max((t for t in paradas if t <= desfecho), default=corte)
        pedacos = [[]]
        for t, m in marcas:
            if parada < t < proxima:
                if m.startswith("__spd_"):
                    pedacos.append([])
                else:
                    pedacos[-1].append(m)
        if len(pedacos) > indice and pedacos[indice]:
            comecados += 1
            if len(pedacos[indice]) > 1 or len(pedacos) > indice + 1:
                inteiros += 1
    return comecados, inteiros, medidos


def prepara():
    casa = os.environ["HOME"]
    config = os.environ["XDG_CONFIG_HOME"]
    os.makedirs(os.path.join(config, "speech-dispatcher"), exist_ok=True)
    os.makedirs(os.path.join(PASTA, "speechd-log"), exist_ok=True)
    with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
        f.write('LogLevel 4\nLogDir "%s"\nAudioOutputMethod "pulse"\nDefaultLanguage "pt-BR"\n'
                'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n'
                % os.path.join(PASTA, "speechd-log"))
    # A sink with a clock of its own, as a sound card has: speech takes as long as it lasts,
    # and a stop cuts it at once.
    inicia(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
            "--disable-shm=yes", "-L", f"module-null-sink sink_name=ouvido rate={TAXA} channels=1",
            "-L", "module-native-protocol-unix", "-L", "module-always-sink"], "pulseaudio.log")
    espera("the sound server never started", lambda: subprocess.run(["pactl", "info"], capture_output=True).returncode == 0)
    subprocess.run(["pactl", "set-default-sink", "ouvido"], check=False)
    som = Som()
    som.start()
    inicia(["speech-dispatcher", "-s", "-t", "0", "-l", "4", "-L", os.path.join(PASTA, "speechd-log")], "speechd.log")
    subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                    "--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", "IsEnabled", "<true>"],
                   check=True, capture_output=True)
    inicia(["openbox", "--sm-disable"], "openbox.log")
    # Orca's own script, its debug log opened line-buffered; its check for another Orca of
    # the same user is left out, as the other session's Orca is no concern of this one.
    registro = os.path.join(PASTA, "orca.log")
    lancador = os.path.join(PASTA, "lanca_orca.py")
    with open(lancador, "w") as f:
        f.write(f'''import builtins, sys
_abre = builtins.open
def abre(arquivo, modo="r", *a, **k):
    if str(arquivo) == {registro!r} and "w" in modo:
        return _abre(arquivo, modo, buffering=1)
    return _abre(arquivo, modo, *a, **k)
builtins.open = abre
sys.argv = ["orca", "-u", {os.path.join(PASTA, "orca-prefs")!r}, "--debug-file", {registro!r}]
codigo = open("/usr/bin/orca").read().replace("-x orca'", "-x orca-de-outra-sessao'")
exec(compile(codigo, "/usr/bin/orca", "exec"), {{"__name__": "__main__"}})
''')
    inicia(["python3", lancador], "orca.out", cwd=PASTA)
    orca = Orca(registro)
    espera("Orca never spoke", lambda: orca.falas(0), 60)
    programa = os.path.join(PASTA, "programa")
    os.makedirs(programa)
    for nome in ("quenzo", "Vardelo.dll", "quenzo.HLP"):
        shutil.copy2(os.path.join(ORIGEM, nome), programa)
    for nome in ("Wrank.txt", "Lrank.txt"):
        open(os.path.join(programa, nome), "wb").close()
    inicia([os.path.join(programa, "quenzo")], "quenzo.log", cwd="/")
    espera("Orca never read the board", lambda: PECA.search(" ".join(orca.falas(0))), 60)
    time.sleep(1.5)
    return orca, som


def ranking(jogador):
    """The name prompt and the ranking window, walked by keys; what Orca says there."""
    espera("no name prompt", lambda: janela("^Novo recorde"), 20)
    time.sleep(0.5)
    for letra in "Ana":
        jogador.aperta(letra, resposta=False)
    desde = len(jogador.orca.le())
    jogador.aperta("Return", resposta=False)
    espera("no ranking window", lambda: janela("^Ranking$"), 20)
    time.sleep(1.0)
    mudas = []
    ditos = []
    for tecla in ("Tab", "Down", "Down", "Tab", "Down", "Tab"):
        falas = jogador.aperta(tecla)
        ditos.append(" ".join(sem_eco(falas)))
        if not sem_eco(falas):
            mudas.append(tecla)
    jogador.mudas = [t for t in jogador.mudas if t not in ("Tab", "Down") or t in mudas]
    volta = len(jogador.orca.le())
    jogador.aperta("Return", resposta=False)
    espera("the ranking window did not close", lambda: not janela("^Ranking$"), 20)
    time.sleep(2.0)
    retorno = sem_eco(jogador.orca.falas(volta))
    return ditos, mudas, retorno, desde


def sobre(jogador):
    """The about window walked by Tab: what Orca says at each stop."""
    jogador.aperta("F1", resposta=False)
    espera("no about window", lambda: janela("^Sobre$"), 20)
    time.sleep(1.0)
    ditos = []
    for _ in range(6):
        ditos.append(" ".join(sem_eco(jogador.aperta("Tab"))))
    jogador.aperta("Escape", resposta=False)
    espera("the about window did not close", lambda: not janela("^Sobre$"), 20)
    time.sleep(1.0)
    return ditos


def main():
    global INICIO
    # Stopped from outside (a background job ignores Ctrl+C), it still ends what it started.
    for sinal in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sinal, lambda *_: sys.exit(1))
    INICIO = agora()
    orca, som = prepara()
    resultados = []
    try:
        for partida in range(PARTIDAS):
            if partida > 0:
                jogador_anterior.aperta("F2")
                time.sleep(1.0)
            jogador = Jogador(orca)
            jogador_anterior = jogador
            inicio_falas = len(orca.le())
            soando = som.total()
            jogador.joga()
            falas = orca.falas(inicio_falas)
            caracteres = sum(len(f) for f in falas)
            segundos_de_som = som.total() - soando
            npares = len(jogador.pares)
            ditos, mudas, retorno = [], [], []
            if jogador.fim and npares:
                ditos, mudas, retorno, _ = ranking(jogador)
            resultados.append((npares, jogador.teclas, caracteres, segundos_de_som, jogador.pares, jogador.fim,
                               jogador.mudas, ditos, retorno))
        ditos_sobre = sobre(jogador_anterior)
        time.sleep(1.0)
        nome = {"c": "C with nothing selected", "espaco": "Space, then C"}[JEITO]
        pares = sum(r[0] for r in resultados)
        teclas = sum(r[1] for r in resultados)
        caracteres = sum(r[2] for r in resultados)
        som_total = sum(r[3] for r in resultados)
        comecados, inteiros, medidos = ouvidos(orca, [p for r in resultados for p in r[4]])
        print(f"by ear with Orca ({nome}): {len(resultados)} deals, {pares} pairs")
        for r in resultados:
            print(f"  deal: {r[0]} pairs, {r[1]} keys, ended with {r[5]!r}")
        if pares:
            print(f"  keys per pair: {teclas / pares:.2f}")
            print(f"  characters spoken per pair: {caracteres / pares:.0f}")
            print(f"  seconds of speech per pair: {som_total / pares:.1f}")
        print(f"  outcomes heard with the next key {APOS_O_PAR} s after the Space: {comecados} of {medidos} begun, "
              f"{inteiros} with their first word whole")
        mudas = sorted({t for r in resultados for t in r[6]})
        print(f"  keys answered with nothing but their name: {mudas if mudas else 'none'}")
        for r in resultados[:1]:
            print(f"  ranking window: {r[7]}")
            print(f"  back on the board: {len(r[8])} utterances {r[8]}")
        print(f"  about window, Tab by Tab: {ditos_sobre}")
    finally:
        encerra()


if __name__ == "__main__":
    main()
