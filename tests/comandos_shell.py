"""The commands a shell script runs, read from its source.

Enough of the shell's grammar to find every word in command position: quotes, escapes,
comments, here-documents, redirections, command and process substitutions, parameter
expansions, `case`, `for`, `[[ ]]`, functions and arrays. A word is a command unless it is
a builtin, a reserved word, a function of the scripts or an expansion. An expansion in
command position is looked through: a variable that may be empty (`$sudo apt-get`) leaves
the next word as the command, and one assigned a command (`a=(taskset -c 1)`) runs it. A
program that runs another (`env`, `sh -c`, `find -exec`, a function that runs "$@") is
followed to the program it runs. `command -v NAME` is a check, not a run: its names are
kept apart.
"""

import re
import subprocess

RESERVADAS = {"if", "then", "else", "elif", "fi", "case", "esac", "for", "select", "while",
              "until", "do", "done", "in", "function", "time", "{", "}", "!", "[[", "]]", "coproc"}
# The words after which a command starts.
ABREM = {"if", "then", "else", "elif", "while", "until", "do", "!", "{", "time"}
FECHAM = {"fi", "done", "esac", "}"}
OPERADORES = ["&&", "||", ";;&", ";;", ";&", "|&", "|", ";", "&", "(", ")"]
REDIRECOES = ["<<<", "<<-", "&>>", "<<", "<>", ">>", ">&", "<&", ">|", "&>", ">", "<"]
NOME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
ATRIBUICAO = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)(\[[^]]*\])?\+?=")
VARIAVEL_PURA = re.compile(r'^"?\$\{?([A-Za-z_][A-Za-z0-9_]*)(\[[@*]\])?\}?"?$')
TODOS_ARGUMENTOS = {'"$@"', "$@", '"${@}"', "${@}", "$*", '"$*"'}


def _builtins():
    saida = subprocess.run(["bash", "-c", "compgen -b"], capture_output=True, text=True, check=True)
    return set(saida.stdout.split())


BUILTINS = _builtins()

# Programs that run another: options that take a value, how many plain arguments come
# before the program, and the option whose value is a script of their own.
# (valor, posicionais, opcao_de_script)
ENVOLVENTES = {
    "sudo": ({"-u", "-g", "-C", "-D", "-h", "-p", "-r", "-t", "-U", "-T"}, 0, None),
    "env": ({"-u", "-C", "-S"}, 0, None),
    "nohup": (set(), 0, None),
    "setsid": (set(), 0, None),
    "nice": ({"-n"}, 0, None),
    "ionice": ({"-c", "-n"}, 0, None),
    "stdbuf": ({"-i", "-o", "-e"}, 0, None),
    "timeout": ({"-s", "-k", "--signal", "--kill-after"}, 1, None),
    "taskset": (set(), 1, None),
    "chroot": ({"--userspec", "--groups"}, 1, None),
    "xargs": ({"-I", "-n", "-P", "-d", "-E", "-L", "-s", "-a"}, 0, None),
    "dbus-run-session": ({"--config-file", "--dbus-daemon"}, 0, None),
    "dbus-launch": (set(), 0, None),
    "fakeroot": ({"-l", "-f", "-s", "-i"}, 0, None),
    "setpriv": (set(), 0, None),
    "runuser": ({"-u", "-g", "-G", "-s"}, 0, "-c"),
    "su": ({"-g", "-G", "-s"}, 1, "-c"),
    "flock": ({"-w", "-E"}, 1, "-c"),
    "valgrind": (set(), 0, None),
    "xvfb-run": ({"-n", "-s", "-e", "-f", "-p", "-l"}, 0, None),
    "strace": ({"-e", "-o", "-p", "-s"}, 0, None),
    "sh": ({"-o"}, -1, "-c"),
    "bash": ({"-o", "--rcfile", "--init-file"}, -1, "-c"),
    "dash": ({"-o"}, -1, "-c"),
}


class Palavra:
    """One word: its source text, its value without quotes (expansions left as written),
    whether it holds an expansion, the scripts of its substitutions and, for an array's
    assignment, the words of the array."""

    def __init__(self, linha):
        self.bruto = ""
        self.valor = ""
        self.dinamica = False
        self.subs = []
        self.lista = None
        self.linha = linha

    def literal(self):
        return None if self.dinamica else self.valor

    def atribuicao(self):
        m = ATRIBUICAO.match(self.bruto)
        return m.group(1) if m else None

    def variavel(self):
        m = VARIAVEL_PURA.match(self.bruto)
        return m.group(1) if m else None


def _fecho(texto, i, abre, fecha):
    """Index just past the `fecha` that closes the `abre` before i, skipping quotes."""
    nivel = 1
    while i < len(texto):
        c = texto[i]
        if c == "\\":
            i += 2
            continue
        if c == "'":
            i = texto.find("'", i + 1) + 1 or len(texto)
            continue
        if c == '"':
            i += 1
            while i < len(texto) and texto[i] != '"':
                i += 2 if texto[i] == "\\" else 1
            i += 1
            continue
        if c == abre:
            nivel += 1
        elif c == fecha:
            nivel -= 1
            if nivel == 0:
                return i + 1
        i += 1
    return len(texto)


def lexe(texto, linha=1):
    """The tokens of a script: ("p", Palavra) for a word, ("s", Palavra) for a redirection's
    target, ("op", text, line) and ("nl", line)."""
    tokens = []
    i, n = 0, len(texto)
    atual = None
    alvo_redirecao = False
    heredocs = []

    def comeca():
        nonlocal atual
        if atual is None:
            atual = Palavra(linha)

    def termina():
        nonlocal atual, alvo_redirecao
        if atual is not None:
            # A redirection's target is no argument, but its substitutions still run.
            tokens.append(("s" if alvo_redirecao else "p", atual))
            alvo_redirecao = False
            atual = None

    def expansao(j):
        """Reads the expansion at texto[j] == '$' into the current word; returns the end."""
        atual.dinamica = True
        if texto.startswith("$((", j):
            return _fecho(texto, j + 2, "(", ")")
        if texto.startswith("$(", j):
            fim = _fecho(texto, j + 2, "(", ")")
            atual.subs.append((texto[j + 2:fim - 1], linha))
            return fim
        if texto.startswith("${", j):
            fim = _fecho(texto, j + 2, "{", "}")
            dentro = texto[j + 2:fim - 1]
            for m in re.finditer(r"\$\(", dentro):
                if not dentro.startswith("$((", m.start()):
                    fecha = _fecho(dentro, m.end(), "(", ")")
                    atual.subs.append((dentro[m.end():fecha - 1], linha))
            return fim
        m = NOME.match(texto, j + 1)
        if m:
            return m.end()
        return min(j + 2, n)

    while i < n:
        c = texto[i]
        if c == "\\" and i + 1 < n and texto[i + 1] == "\n":
            i += 2
            linha += 1
            continue
        if c in " \t":
            termina()
            i += 1
            continue
        if c == "\n":
            termina()
            tokens.append(("nl", linha))
            i += 1
            linha += 1
            for delimitador, tira_tabs in heredocs:
                while i < n:
                    fim = texto.find("\n", i)
                    fim = n if fim < 0 else fim
                    linha_doc = texto[i:fim]
                    i = fim + 1
                    linha += 1
                    if (linha_doc.lstrip("\t") if tira_tabs else linha_doc) == delimitador:
                        break
            heredocs = []
            continue
        if c == "#" and atual is None:
            fim = texto.find("\n", i)
            i = n if fim < 0 else fim
            continue
        # Redirections, with the descriptor a word of digits may give them.
        redirecao = next((r for r in REDIRECOES if texto.startswith(r, i)), None)
        if redirecao and not (c in "<>" and texto.startswith("(", i + 1)):
            if atual is not None and atual.bruto.isdigit():
                atual = None
            termina()
            i += len(redirecao)
            if redirecao in ("<<", "<<-"):
                while i < n and texto[i] in " \t":
                    i += 1
                m = re.match(r"""['"]?([^\s'"]+)['"]?""", texto[i:])
                heredocs.append((m.group(1), redirecao == "<<-"))
                i += m.end()
                continue
            alvo_redirecao = True
            continue
        operador = next((o for o in OPERADORES if texto.startswith(o, i)), None)
        if operador == "(" and atual is not None and re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*\+?=", atual.bruto):
            fim = _fecho(texto, i + 1, "(", ")")
            dentro = texto[i + 1:fim - 1]
            atual.lista = [t[1] for t in lexe(dentro, linha) if t[0] == "p"]
            for elemento in atual.lista:
                atual.subs.extend(elemento.subs)
            atual.bruto += texto[i:fim]
            linha += dentro.count("\n")
            i = fim
            continue
        if operador:
            termina()
            tokens.append(("op", operador, linha))
            i += len(operador)
            continue
        comeca()
        if c in "<>" and texto.startswith("(", i + 1):
            fim = _fecho(texto, i + 2, "(", ")")
            atual.subs.append((texto[i + 2:fim - 1], linha))
            atual.dinamica = True
            atual.bruto += texto[i:fim]
            linha += texto[i:fim].count("\n")
            i = fim
            continue
        if c == "\\":
            atual.bruto += texto[i:i + 2]
            atual.valor += texto[i + 1:i + 2]
            i += 2
            continue
        if c == "'":
            fim = texto.find("'", i + 1)
            fim = n if fim < 0 else fim
            atual.bruto += texto[i:fim + 1]
            atual.valor += texto[i + 1:fim]
            linha += texto[i:fim].count("\n")
            i = fim + 1
            continue
        if c == '"':
            j = i + 1
            while j < n and texto[j] != '"':
                if texto[j] == "\\" and j + 1 < n:
                    if texto[j + 1] == "\n":
                        linha += 1
                    atual.valor += texto[j + 1] if texto[j + 1] in '$`"\\' else texto[j:j + 2]
                    j += 2
                elif texto[j] == "$":
                    fim = expansao(j)
                    atual.valor += texto[j:fim]
                    j = fim
                elif texto[j] == "`":
                    fim = texto.find("`", j + 1)
                    atual.subs.append((texto[j + 1:fim], linha))
                    atual.dinamica = True
                    atual.valor += texto[j:fim + 1]
                    j = fim + 1
                else:
                    if texto[j] == "\n":
                        linha += 1
                    atual.valor += texto[j]
                    j += 1
            atual.bruto += texto[i:j + 1]
            i = j + 1
            continue
        if c == "$":
            fim = expansao(i)
            atual.bruto += texto[i:fim]
            atual.valor += texto[i:fim]
            linha += texto[i:fim].count("\n")
            i = fim
            continue
        if c == "`":
            fim = texto.find("`", i + 1)
            atual.subs.append((texto[i + 1:fim], linha))
            atual.dinamica = True
            atual.bruto += texto[i:fim + 1]
            atual.valor += texto[i:fim + 1]
            i = fim + 1
            continue
        atual.bruto += c
        atual.valor += c
        i += 1
    termina()
    return tokens


def comandos_simples(tokens):
    """The simple commands, ("comando", words), with what the grammar says around them: a
    function's start and end, ("funcao", name) and ("fim_funcao",); a `for` loop's list,
    ("for", variable, words); and ("subs", word) for a word that only its substitutions
    make run (a redirection's target, a `case` subject, a `for` list's word)."""
    saida = []
    palavras = []
    estado = None
    pilha = []          # "case" entries and brace groups: ["case", in_pattern] / ["{", function]
    funcao_pendente = None
    for_var = None
    k = 0

    def fecha_comando():
        nonlocal palavras
        if palavras:
            saida.append(("comando", palavras))
        palavras = []

    while k < len(tokens):
        t = tokens[k]
        k += 1
        tipo = t[0]
        if tipo == "s":
            saida.append(("subs", t[1]))
            continue
        if pilha and pilha[-1][0] == "case" and pilha[-1][1]:
            if tipo == "p" and t[1].literal() == "esac":
                pilha.pop()
            elif tipo == "op" and t[1] == ")":
                pilha[-1][1] = False
            continue
        if estado == "[[":
            if tipo == "p" and t[1].literal() == "]]":
                estado = None
            elif tipo == "p":
                saida.append(("subs", t[1]))
            continue
        if estado in ("case", "case_in"):
            if tipo == "p":
                saida.append(("subs", t[1]))
                if estado == "case":
                    estado = "case_in"
                elif t[1].literal() == "in":
                    pilha.append(["case", True])
                    estado = None
            continue
        if estado in ("for", "for_in", "for_lista"):
            if tipo == "p" and estado == "for":
                for_var = t[1].literal()
                estado = "for_in"
            elif tipo == "p" and estado == "for_in" and t[1].literal() == "in":
                estado = "for_lista"
                for_lista = []
            elif tipo == "p" and estado == "for_lista":
                for_lista.append(t[1])
                saida.append(("subs", t[1]))
            elif tipo in ("nl", "op"):
                if estado == "for_lista":
                    saida.append(("for", for_var, for_lista))
                estado = None
            continue
        if tipo == "nl":
            fecha_comando()
            continue
        if tipo == "op":
            if t[1] == "(" and len(palavras) == 1 and palavras[0].literal() and k < len(tokens) \
                    and tokens[k][0] == "op" and tokens[k][1] == ")":
                funcao_pendente = palavras[0].literal()
                palavras = []
                k += 1
                continue
            fecha_comando()
            if t[1] in (";;", ";&", ";;&") and pilha and pilha[-1][0] == "case":
                pilha[-1][1] = True
            continue
        palavra = t[1]
        valor = palavra.literal()
        if not palavras:
            if valor == "{":
                pilha.append(["{", funcao_pendente])
                if funcao_pendente is not None:
                    saida.append(("funcao", funcao_pendente))
                funcao_pendente = None
                continue
            if valor == "}":
                if pilha and pilha[-1][0] == "{":
                    if pilha.pop()[1] is not None:
                        saida.append(("fim_funcao",))
                continue
            if valor == "function":
                estado = None
                if k < len(tokens) and tokens[k][0] == "p":
                    funcao_pendente = tokens[k][1].literal()
                    k += 1
                    if k + 1 < len(tokens) and tokens[k][0] == "op" and tokens[k][1] == "(":
                        k += 2
                continue
            if valor in ("case",):
                estado = "case"
                continue
            if valor in ("for", "select"):
                estado = "for"
                continue
            if valor == "[[":
                estado = "[["
                continue
            if valor == "esac" and pilha and pilha[-1][0] == "case":
                pilha.pop()
                continue
            if valor in ABREM or valor in FECHAM:
                continue
        palavras.append(palavra)
    fecha_comando()
    return saida


class Analise:
    """What the scripts run. A first pass learns the functions, the wrappers among them,
    the values given to variables and the lists of `for` loops; a second one finds the
    commands, each as (file, line, names, kind, Windows), a run of any one of the names
    being one run of the command ("executa"), or a check of one ("verifica")."""

    def __init__(self):
        self.funcoes = set()
        self.envolventes = {}      # function -> (shifts, words before "$@")
        self.valores = {}          # variable -> list of word lists assigned to it
        self.listas_for = {}       # (file, variable) -> words of its `for` lists
        self.achados = []
        self.instalados = {}       # file -> packages its own `apt-get install` brings
        self.segunda = False
        self.windows = False       # whether what is read now belongs to the Windows build

    def passa(self, texto, arquivo, linha=1, funcao=None):
        self.arquivo = arquivo
        self._blocos(comandos_simples(lexe(texto, linha)), funcao)

    def _blocos(self, blocos, funcao):
        pilha_funcoes = [funcao]
        deslocamentos = [0]
        for bloco in blocos:
            if bloco[0] == "funcao":
                self.funcoes.add(bloco[1])
                pilha_funcoes.append(bloco[1])
                deslocamentos.append(0)
            elif bloco[0] == "fim_funcao":
                pilha_funcoes.pop()
                deslocamentos.pop()
            elif bloco[0] == "for":
                if not self.segunda:
                    self.listas_for.setdefault((self.arquivo, bloco[1]), []).extend(
                        p.literal() for p in bloco[2] if p.literal() is not None)
            elif bloco[0] == "subs":
                self._substituicoes([bloco[1]], pilha_funcoes[-1])
            else:
                palavras = bloco[1]
                self._substituicoes(palavras, pilha_funcoes[-1])
                atual = pilha_funcoes[-1]
                if atual is not None:
                    if palavras[0].literal() == "shift":
                        deslocamentos[-1] += 1
                    elif any(p.bruto in TODOS_ARGUMENTOS for p in palavras):
                        posicao = next(i for i, p in enumerate(palavras) if p.bruto in TODOS_ARGUMENTOS)
                        if not self.segunda:
                            self.envolventes.setdefault(atual, (deslocamentos[-1], palavras[:posicao]))
                        if posicao == 0:
                            continue
                self.executa(palavras)

    def _substituicoes(self, palavras, funcao):
        for p in palavras:
            for texto, linha in p.subs:
                arquivo = self.arquivo
                self.passa(texto, arquivo, linha, funcao)
                self.arquivo = arquivo

    def _acha(self, palavra, nomes, tipo="executa"):
        if self.segunda:
            self.achados.append((self.arquivo, palavra.linha, tuple(nomes), tipo, self.windows))

    def executa(self, palavras):
        i = 0
        while i < len(palavras) and palavras[i].atribuicao():
            nome = palavras[i].atribuicao()
            if self.segunda:
                pass
            elif palavras[i].lista is not None:
                self.valores.setdefault(nome, []).append(palavras[i].lista)
            elif not palavras[i].dinamica:
                valor = palavras[i].valor.split("=", 1)[1]
                self.valores.setdefault(nome, []).append([_palavra_de(v, palavras[i].linha) for v in valor.split()])
            i += 1
        if i == len(palavras):
            return
        cabeca, resto = palavras[i], palavras[i + 1:]
        if cabeca.dinamica:
            variavel = cabeca.variavel()
            if variavel:
                for valor in self.valores.get(variavel, []):
                    if not valor:
                        self.executa(resto)
                    elif valor[0].literal() and valor[0].literal() != cabeca.bruto:
                        self.executa(valor + resto)
            return
        nome = cabeca.valor
        if "/" in nome:
            if nome.startswith("/"):
                self._acha(cabeca, [nome])
            return
        if nome in self.funcoes:
            if nome in self.envolventes:
                deslocamento, antes = self.envolventes[nome]
                self.executa(antes + resto[deslocamento:])
            return
        if nome in RESERVADAS:
            return
        if nome in BUILTINS or nome in (".", ":"):
            self._builtin(nome, cabeca, resto)
            return
        self._acha(cabeca, [nome])
        self._envolvido(nome, resto)

    def _builtin(self, nome, cabeca, resto):
        if nome == "command":
            if resto and resto[0].literal() in ("-v", "-V"):
                for p in resto[1:]:
                    variavel = p.variavel()
                    nomes = self.listas_for.get((self.arquivo, variavel), []) if variavel else [p.literal()]
                    for n in nomes:
                        if n:
                            self._acha(p, [n], "verifica")
            else:
                self.executa([p for p in resto if p.literal() != "-p"])
        elif nome == "exec":
            while resto and resto[0].literal() in ("-c", "-l", "-a"):
                resto = resto[2:] if resto[0].literal() == "-a" else resto[1:]
            self.executa(resto)
        elif nome in ("eval", "trap") and resto and resto[0].literal() != "-":
            arquivo = self.arquivo
            self.passa(resto[0].valor if nome == "trap" else " ".join(p.valor for p in resto),
                       arquivo, cabeca.linha)
            self.arquivo = arquivo

    def _envolvido(self, nome, resto):
        """Follows a program that runs another to the one it runs."""
        if nome == "cmake" and [p.valor for p in resto[:2]] == ["-E", "env"]:
            self.executa(resto[2:])
            return
        if nome == "apt-get" and any(p.valor == "install" for p in resto):
            depois = resto[[p.valor for p in resto].index("install") + 1:]
            pacotes = self.instalados.setdefault(self.arquivo, set())
            pula = False
            for p in depois:
                if pula:
                    pula = False
                elif p.valor == "-o":
                    pula = True
                elif p.literal() and not p.valor.startswith("-"):
                    pacotes.add(p.valor)
            return
        if nome == "find":
            for j, p in enumerate(resto):
                if p.valor in ("-exec", "-execdir", "-ok", "-okdir"):
                    self.executa(resto[j + 1:])
            return
        if nome not in ENVOLVENTES:
            return
        com_valor, posicionais, opcao_script = ENVOLVENTES[nome]
        j = 0
        while j < len(resto):
            v = resto[j].valor
            if opcao_script and v == opcao_script and j + 1 < len(resto):
                arquivo = self.arquivo
                self.passa(resto[j + 1].valor, arquivo, resto[j + 1].linha)
                self.arquivo = arquivo
                return
            if v == "--":
                j += 1
                break
            if nome == "env" and resto[j].atribuicao():
                j += 1
            elif v.startswith("-"):
                j += 2 if v in com_valor else 1
            elif posicionais > 0:
                posicionais -= 1
                j += 1
            else:
                break
        if posicionais < 0:
            return      # a shell given a script file: the file is read on its own
        self.executa(resto[j + posicionais:])


def _palavra_de(texto, linha):
    p = Palavra(linha)
    p.bruto = p.valor = texto
    p.dinamica = "$" in texto or "`" in texto
    return p
