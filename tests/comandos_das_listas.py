#!/usr/bin/python3
"""Every program the suite, the build and the scripts run is brought by the package lists
of scripts/install-deps, so that the README's two commands pass on a new Debian 12.

The commands are read from the sources: the shell scripts (tests/, scripts/, faz, .ci/run
and the Makefile's recipes), the CMake files, the Python scripts and the programs the
tests start from C and C++. Each is looked for on the standard PATH, and `dpkg -S` of
where it is found must name a package of the lists or one they depend on (`apt-cache
depends --recurse --installed`, without recommendations, as install-deps installs), or a
package of the base system (essential or of required priority, which a minimal Debian
has). The Windows build's files (tests/windows*, scripts/windows/, packaging/windows/, any
file named for Windows, the CMake files' WIN32 branches, the Makefile's windows targets)
may use the windows list
too; the rest only play and test.

    comandos_das_listas.py <source tree> [install-deps file]
    comandos_das_listas.py --lista <files...>     prints the commands found, one a line
    comandos_das_listas.py --confere-lista <expected> <files...>   compares them with a list
"""

import ast
import difflib
import os
import re
import subprocess
import sys

# Read from the source tree, which the suite leaves as it was: no compiled copy beside it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from comandos_shell import Analise, Palavra  # noqa: E402

PATH_PADRAO = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin".split(":")
# What the README asks of a machine before its two commands: a user runs them with sudo.
PRECONDICOES = {"sudo"}
PASTAS_DE_CONSTRUCAO = re.compile(r"^build[^/]*(/|$)")
# Trees of this scan's own tests, with lists of their own: not the project's.
ARVORES_DE_TESTE = re.compile(r"^tests/fixtures/comandos/[^/]+_arvore(/|$)")


def do_windows(relativo):
    return relativo.startswith(("tests/windows", "scripts/windows/", "packaging/windows/")) \
        or "windows" in os.path.basename(relativo)


# ---- the sources ---------------------------------------------------------------------

def arquivos_da_arvore(raiz):
    """(relative path, kind) of every source that runs programs."""
    for pasta, subpastas, nomes in os.walk(raiz):
        relativa = os.path.relpath(pasta, raiz)
        subpastas[:] = sorted(s for s in subpastas if not s.startswith(".git")
                              and not PASTAS_DE_CONSTRUCAO.match(os.path.normpath(os.path.join(relativa, s)))
                              and not ARVORES_DE_TESTE.match(os.path.normpath(os.path.join(relativa, s))))
        for nome in sorted(nomes):
            relativo = os.path.normpath(os.path.join(relativa, nome))
            tipo = tipo_de(os.path.join(raiz, relativo), relativo)
            if tipo:
                yield relativo, tipo


def tipo_de(caminho, relativo):
    nome = os.path.basename(relativo)
    if nome == "CMakeLists.txt" or nome.endswith((".cmake", ".cmake.in")):
        return "cmake"
    if nome == "Makefile":
        return "make"
    if nome.endswith(".py"):
        return "python"
    if nome.endswith((".c", ".cpp", ".h")):
        return "c" if relativo.startswith(("tests/", "bench/")) else None
    if nome.endswith(".sh"):
        return "shell"
    try:
        with open(caminho, "rb") as f:
            primeira = f.readline()
    except OSError:
        return None
    if re.match(rb"#!\s*(/usr)?/bin/(env\s+)?(ba|da)?sh\b", primeira):
        return "shell"
    if re.match(rb"#!\s*(/usr)?/bin/(env\s+)?python3?\b", primeira):
        return "python"
    return None


def le(raiz, relativo):
    with open(os.path.join(raiz, relativo), encoding="utf-8", errors="replace") as f:
        return f.read()


def palavra(valor, linha, dinamica=False):
    p = Palavra(linha)
    p.bruto = p.valor = valor
    p.dinamica = dinamica
    return p


# ---- CMake ---------------------------------------------------------------------------

# Blanks and comments, between commands and between arguments alike; the start of a
# command; a quoted argument; an unquoted one.
BRANCO_CMAKE = re.compile(r"\s+|#\[\[.*?\]\]|#[^\n]*")
CHAMADA_CMAKE = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\s*\(")
ENTRE_ASPAS_CMAKE = re.compile(r'"((?:[^"\\]|\\.)*)"', re.S)
SEM_ASPAS_CMAKE = re.compile(r'(?:\$<[^>]*>|\$\{[^}]*\}|[^\s()"])+')


def chamadas_cmake(texto):
    """(command, [(argument, line)], line) of a CMake file, in order."""
    i, n, linha = 0, len(texto), 1
    while i < n:
        m = BRANCO_CMAKE.match(texto, i)
        if m:
            linha += m.group(0).count("\n")
            i = m.end()
            continue
        m = CHAMADA_CMAKE.match(texto, i)
        if not m:
            i += 1
            continue
        nome, inicio = m.group(0).split("(")[0].strip().lower(), linha
        i = m.end()
        argumentos, nivel = [], 0
        while i < n:
            m = BRANCO_CMAKE.match(texto, i)
            if m:
                linha += m.group(0).count("\n")
                i = m.end()
                continue
            c = texto[i]
            if c == ")":
                i += 1
                if nivel == 0:
                    break
                nivel -= 1
                continue
            if c == "(":
                nivel += 1
                i += 1
                continue
            if c == '"':
                m = ENTRE_ASPAS_CMAKE.match(texto, i)
                argumentos.append((m.group(1), linha))
                linha += m.group(0).count("\n")
                i = m.end()
                continue
            m = SEM_ASPAS_CMAKE.match(texto, i)
            argumentos.append((m.group(0), linha))
            i = m.end()
        yield nome, argumentos, inicio


PALAVRAS_CHAVE_CMAKE = re.compile(r"^[A-Z][A-Z_]+$")
COMANDOS_DO_CMAKE = {"${CMAKE_COMMAND}": "cmake", "${CMAKE_CTEST_COMMAND}": "ctest",
                     "${CMAKE_CPACK_COMMAND}": "cpack"}


def alvos_cmake(raiz, arquivos):
    """The names of the project's own targets, made directly or by a function of its own
    (the imported ones, Python3::Interpreter, have "::"), which a COMMAND may give for a
    program."""
    chamadas = [c for relativo, tipo in arquivos if tipo == "cmake" for c in chamadas_cmake(le(raiz, relativo))]
    fazem_alvo = {"add_executable": 0, "add_library": 0, "add_custom_target": 0}
    funcao = None
    for nome, argumentos, _ in chamadas:
        valores = [a for a, _ in argumentos]
        if nome in ("function", "macro") and valores:
            funcao = valores
        elif nome in ("endfunction", "endmacro"):
            funcao = None
        elif funcao and nome in fazem_alvo and valores and valores[0] in ["${%s}" % p for p in funcao[1:]]:
            fazem_alvo[funcao[0].lower()] = funcao.index(valores[0][2:-1]) - 1
    alvos = set()
    for nome, argumentos, _ in chamadas:
        if nome in fazem_alvo and len(argumentos) > fazem_alvo[nome]:
            alvos.add(argumentos[fazem_alvo[nome]][0])
    return alvos


def analisa_cmake(analise, texto, alvos):
    windows = analise.windows
    ramos = []          # per if(): True in a Windows branch, False in another, None unknown
    for nome, argumentos, linha in chamadas_cmake(texto):
        valores = [a for a, _ in argumentos]
        if nome == "if":
            ramos.append(_ramo_windows(valores))
        elif nome == "elseif" and ramos:
            ramos[-1] = _ramo_windows(valores)
        elif nome == "else" and ramos and ramos[-1] is not None:
            ramos[-1] = not ramos[-1]
        elif nome == "endif" and ramos:
            ramos.pop()
        analise.windows = windows or any(r for r in ramos if r)
        if nome == "find_program" and len(valores) > 1:
            if valores[1] == "NAMES":
                nomes = []
                for v in valores[2:]:
                    if PALAVRAS_CHAVE_CMAKE.match(v):
                        break
                    nomes.append(v)
            else:
                nomes = [valores[1]]
            analise.achados.append((analise.arquivo, linha, tuple(nomes), "executa", analise.windows))
        elif nome in ("add_test", "add_custom_command", "add_custom_target", "execute_process"):
            comando = None
            for valor, linha_arg in argumentos:
                if valor == "COMMAND":
                    if comando:
                        _comando_cmake(analise, comando, alvos)
                    comando = []
                elif comando is not None and PALAVRAS_CHAVE_CMAKE.match(valor) and valor not in ("ON", "OFF"):
                    _comando_cmake(analise, comando, alvos)
                    comando = None
                elif comando is not None:
                    comando.append((valor, linha_arg))
            if comando:
                _comando_cmake(analise, comando, alvos)


def _ramo_windows(condicao):
    if "WIN32" not in condicao:
        return None
    return "NOT" not in condicao[:condicao.index("WIN32")]


def _comando_cmake(analise, comando, alvos):
    palavras = []
    for valor, linha in comando:
        if valor in COMANDOS_DO_CMAKE:
            palavras.append(palavra(COMANDOS_DO_CMAKE[valor], linha))
        elif not palavras and (valor in alvos or "::" in valor):
            return
        else:
            palavras.append(palavra(valor, linha, "${" in valor or "$<" in valor))
    analise.executa(palavras)


# ---- Make ----------------------------------------------------------------------------

def analisa_make(analise, texto):
    """The recipes of a Makefile and its $(shell ...) calls, as the shell runs them."""
    linhas = texto.replace("\\\n", " ").split("\n")
    windows = False
    for numero, linha in enumerate(linhas, 1):
        for m in re.finditer(r"\$\(shell ([^()]*(?:\([^()]*\)[^()]*)*)\)", linha):
            analise.windows = windows
            analise.passa(m.group(1), analise.arquivo, numero)
        if linha.startswith("\t"):
            receita = linha.lstrip("\t").lstrip("@-+")
            receita = re.sub(r"\$\(MAKE\)|\$\{MAKE\}", "make", receita)
            receita = re.sub(r"\$\(([A-Za-z_][A-Za-z0-9_]*)\)", r"${\1}", receita)
            receita = re.sub(r"\$\(foreach [^)]*\)|\$\([a-z]+ [^)]*\)", "${x}", receita)
            analise.windows = windows
            analise.passa(receita.replace("$$", "$"), analise.arquivo, numero)
        elif re.match(r"^[^\s#=:][^=:]*:(?!=)", linha):
            alvo, _, requisitos = linha.partition(":")
            windows = "windows" in alvo or "windows" in requisitos


# ---- Python --------------------------------------------------------------------------

CHAMADAS_DE_PROCESSO = {"run", "Popen", "call", "check_call", "check_output", "execvp", "execlp",
                        "execv", "execl", "spawnvp", "spawnlp"}


def analisa_python(analise, texto):
    for no in ast.walk(ast.parse(texto)):
        if not isinstance(no, ast.Call) or not isinstance(no.func, ast.Attribute) or not no.args:
            continue
        primeiro = no.args[0]
        if no.func.attr == "which" and isinstance(primeiro, ast.Constant):
            analise.achados.append((analise.arquivo, no.lineno, (primeiro.value,), "verifica", analise.windows))
            continue
        if no.func.attr not in CHAMADAS_DE_PROCESSO:
            continue
        while isinstance(primeiro, ast.BinOp):
            primeiro = primeiro.left
        if isinstance(primeiro, (ast.List, ast.Tuple)) and primeiro.elts:
            palavras = [palavra(e.value, no.lineno) if isinstance(e, ast.Constant) and isinstance(e.value, str)
                        else palavra("$x", no.lineno, True) for e in primeiro.elts]
            analise.executa(palavras)
        elif isinstance(primeiro, ast.Constant) and isinstance(primeiro.value, str):
            if any(k.arg == "shell" for k in no.keywords):
                analise.passa(primeiro.value, analise.arquivo, no.lineno)
            else:
                analise.executa([palavra(primeiro.value, no.lineno)])


# ---- C and C++ -----------------------------------------------------------------------

# A program named in place: exec*p("name", ...), system("name ..."), popen("name ..."), a
# command's words written as a list ({"valgrind", "--tool=...", ...}).
PROGRAMAS_EM_C = [
    re.compile(r'\bexec[lv]p?e?\(\s*"([^"/\s]+)"'),
    re.compile(r'\b(?:std::)?system\(\s*\(?\s*"([^"/\s]+)'),
    re.compile(r'\bpopen\(\s*"([^"/\s]+)'),
    re.compile(r'\{\s*"([A-Za-z][\w.+-]*)",\s*"-'),
]


def analisa_c(analise, texto):
    for expressao in PROGRAMAS_EM_C:
        for m in expressao.finditer(texto):
            linha = texto.count("\n", 0, m.start()) + 1
            analise.executa([palavra(m.group(1), linha)])


# ---- all of them ---------------------------------------------------------------------

def comandos(raiz, arquivos):
    """(file, line, names, kind, Windows) of every command the files run, and the packages
    each file installs itself."""
    analise = Analise()
    alvos = alvos_cmake(raiz, arquivos)
    for segunda in (False, True):
        analise.segunda = segunda
        analise.achados = []
        for relativo, tipo in arquivos:
            texto = le(raiz, relativo)
            analise.arquivo = relativo
            analise.windows = do_windows(relativo)
            if tipo == "shell":
                analise.passa(texto, relativo)
            elif tipo == "cmake":
                analisa_cmake(analise, texto, alvos)
            elif tipo == "make":
                analisa_make(analise, texto)
            elif tipo == "python":
                analisa_python(analise, texto)
            elif tipo == "c":
                analisa_c(analise, texto)
    return analise.achados, analise.instalados


# ---- packages ------------------------------------------------------------------------

def listas(install_deps):
    """The package lists of install-deps, by name."""
    texto = open(install_deps, encoding="utf-8").read()
    resultado = {}
    for m in re.finditer(r"^([a-z]+)=\(\n(.*?)^\)", texto, re.M | re.S):
        resultado[m.group(1)] = [p for linha in m.group(2).split("\n")
                                 for p in linha.split("#")[0].split()]
    return resultado


def fecho(pacotes):
    """The installed packages these are or depend on, as --no-install-recommends installs."""
    if not pacotes:
        return set()
    saida = subprocess.run(
        ["apt-cache", "depends", "--recurse", "--installed", "--no-recommends", "--no-suggests",
         "--no-conflicts", "--no-breaks", "--no-replaces", "--no-enhances"] + sorted(pacotes),
        capture_output=True, text=True, env=dict(os.environ, LC_ALL="C"))
    return {linha.strip("<>").split(":")[0] for linha in saida.stdout.split("\n")
            if linha and not linha.startswith(" ")}


def pacotes_instalados(pacotes):
    """Those of the packages that dpkg has installed (apt-cache names a package it knows
    whether it is installed or not)."""
    if not pacotes:
        return set()
    saida = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${db:Status-Status}\n"] + sorted(pacotes),
                           capture_output=True, text=True)
    return {partes[0] for partes in (linha.split() for linha in saida.stdout.split("\n"))
            if len(partes) == 2 and partes[1] == "installed"}


def sistema_base():
    saida = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Essential} ${Priority} ${db:Status-Status}\n"],
                           capture_output=True, text=True, check=True)
    base = set()
    for linha in saida.stdout.split("\n"):
        partes = linha.split()
        if len(partes) == 4 and partes[3] == "installed" and ("yes" in partes[1:2] or partes[2] == "required"):
            base.add(partes[0])
    return fecho(base) | base


def candidatos(nome):
    """Where the program may be found: on the standard PATH, with the merged /usr's other
    spelling and the file its links lead to."""
    achados = [nome] if nome.startswith("/") else [os.path.join(d, nome) for d in PATH_PADRAO]
    caminhos = []
    for caminho in achados:
        if not (os.path.exists(caminho) and os.access(caminho, os.X_OK)):
            continue
        for c in (caminho, os.path.realpath(caminho)):
            caminhos.append(c)
            if c.startswith("/usr/"):
                caminhos.append(c[4:])
            elif re.match(r"/(s?bin|lib)/", c):
                caminhos.append("/usr" + c)
    return caminhos


def donos(caminhos):
    """Path -> packages that hold it, by dpkg -S."""
    resultado = {}
    if not caminhos:
        return resultado
    saida = subprocess.run(["dpkg", "-S"] + sorted(set(caminhos)), capture_output=True, text=True,
                           env=dict(os.environ, LC_ALL="C"))
    for linha in saida.stdout.split("\n"):
        if ": " not in linha or linha.startswith("diversion"):
            continue
        pacotes, caminho = linha.rsplit(": ", 1)
        resultado.setdefault(caminho, set()).update(p.strip().split(":")[0] for p in pacotes.split(","))
    return resultado


def confere(raiz, install_deps):
    arquivos = list(arquivos_da_arvore(raiz))
    achados, instalados = comandos(raiz, arquivos)
    por_lista = listas(install_deps)
    base = sistema_base()
    trazidos_linux = fecho(set(por_lista.get("play", [])) | set(por_lista.get("test", []))) | base
    windows_lista = set(por_lista.get("windows", []))
    trazidos_windows = fecho(set(por_lista.get("play", [])) | set(por_lista.get("test", [])) | windows_lista) | base
    windows_instalada = windows_lista <= pacotes_instalados(windows_lista)

    nomes = {n for _, _, alternativas, _, _ in achados for n in alternativas}
    caminhos = {n: candidatos(n) for n in nomes}
    dono = donos([c for lista in caminhos.values() for c in lista])
    pacotes_de = {n: set().union(*[dono.get(c, set()) for c in caminhos[n]]) for n in nomes}

    faltas = {}
    sem_conferir = set()
    for arquivo, linha, alternativas, _, windows in achados:
        trazidos = trazidos_windows if windows else trazidos_linux
        proprios = instalados.get(arquivo, set())
        if any(n in PRECONDICOES or pacotes_de[n] & (trazidos | proprios) for n in alternativas):
            continue
        if any(not caminhos[n] and n in proprios for n in alternativas):
            continue
        if windows and not windows_instalada and not any(caminhos[n] for n in alternativas):
            sem_conferir.add(" or ".join(alternativas))
            continue
        chave = (" or ".join(alternativas), windows)
        if f"{arquivo}:{linha}" not in faltas.setdefault(chave, []):
            faltas[chave].append(f"{arquivo}:{linha}")

    print(f"{len(achados)} runs of {len(nomes)} programs in {len(arquivos)} files")
    if sem_conferir:
        print("not checked, the windows list not being installed here: " + ", ".join(sorted(sem_conferir)))
    for (nome, windows), onde in sorted(faltas.items()):
        listas_vistas = "play, test and windows" if windows else "play and test"
        alternativas = nome.split(" or ")
        pacotes = sorted(set().union(*[pacotes_de[n] for n in alternativas]))
        if pacotes:
            motivo = f"found in {', '.join(pacotes)}, which the {listas_vistas} lists do not bring"
        elif any(caminhos[n] for n in alternativas):
            motivo = "found here in no Debian package"
        else:
            motivo = "not installed here, so no list brings it"
        print(f"FAIL: {nome} ({motivo}), run at {', '.join(onde[:4])}" + (" ..." if len(onde) > 4 else ""))
    if faltas:
        print("Add the package of each to its list in scripts/install-deps.")
    return 1 if faltas else 0


def lista(arquivos):
    """The commands of the given files, one a line: "file:line names [(check)] [(windows)]"."""
    achados, _ = comandos(".", [(a, tipo_de(a, a)) for a in arquivos])
    linhas = {(os.path.basename(arquivo), linha, "|".join(nomes) + (" (check)" if tipo == "verifica" else "")
               + (" (windows)" if windows else ""))
              for arquivo, linha, nomes, tipo, windows in achados}
    return [f"{a}:{n} {c}" for a, n, c in sorted(linhas)]


def main(argumentos):
    if argumentos[:1] == ["--lista"]:
        print("\n".join(lista(argumentos[1:])))
        return 0
    if argumentos[:1] == ["--confere-lista"]:
        with open(argumentos[1], encoding="utf-8") as f:
            esperadas = f.read().splitlines()
        diferencas = list(difflib.unified_diff(esperadas, lista(argumentos[2:]), "expected", "found", lineterm=""))
        print("\n".join(diferencas) or "the scan finds the expected commands")
        return 1 if diferencas else 0
    raiz = os.path.abspath(argumentos[0])
    install_deps = argumentos[1] if len(argumentos) > 1 else os.path.join(raiz, "scripts/install-deps")
    return confere(raiz, install_deps)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
