#!/usr/bin/python3
"""What a screen reader finds in the real program through AT-SPI, on X11 (Xvfb) with a session bus
of its own: run as `xvfb-run -a dbus-run-session -- python3 atspi_ficha.py ZAVO ZAVO-DADOS`.

The sheet is a focused document whose lines are the rows `zavo-dados ficha` prints, its caret
moved by the arrow keys; the portion field, the keyword field and the nutrient table's fields are
named after their labels. Every wait is for a state, bounded. The tree of each window is printed
as a screen reader walks it."""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

ESPERA = 60  # seconds before a state that never comes fails the test

falhas = []


def confere(condicao, mensagem):
    if not condicao:
        falhas.append(mensagem)
        print("FALHA:", mensagem, flush=True)


programa = None


def espera(obtem, descricao):
    """The first true value of obtem(), asked again until ESPERA seconds have passed or the
    program has ended."""
    fim = time.monotonic() + ESPERA
    while True:
        if programa is not None and programa.poll() is not None:
            raise SystemExit("FALHA: o programa terminou (%d) esperando: %s" % (programa.returncode, descricao))
        try:
            valor = obtem()
        except Exception:  # an object that went away while being read
            valor = None
        if valor:
            return valor
        if time.monotonic() > fim:
            raise SystemExit("FALHA: nunca veio: " + descricao)
        time.sleep(0.05)


def estados(o):
    s = o.getState()
    return {pyatspi.stateToString(e) for e in s.getStates()}


def filhos(o):
    return [c for c in o if c is not None]


def acha(raiz, aceita):
    if aceita(raiz):
        return raiz
    for c in filhos(raiz):
        r = acha(c, aceita)
        if r is not None:
            return r
    return None


def arvore(o, nivel=0):
    """The tree as a screen reader walks it: role, name, the states it speaks of, and the text."""
    marcas = sorted(estados(o) & {"focused", "focusable", "read only", "multi line", "editable"})
    linha = "  " * nivel + f"[{o.getRoleName()}] {o.name!r}"
    if marcas:
        linha += " (" + ", ".join(marcas) + ")"
    try:
        t = o.queryText()
        texto = t.getText(0, -1)
        if texto and texto != o.name:
            linha += f" texto={texto if len(texto) < 60 else texto[:60] + '...'!r}"
    except NotImplementedError:
        pass
    print(linha, flush=True)
    for c in filhos(o):
        arvore(c, nivel + 1)


def campo_com_foco(dialogo, titulo, descricao):
    """The dialog's text field once it has the focus; the dialog's tree printed under `titulo`."""
    campo = espera(lambda: acha(dialogo, lambda o: o.getRole() == pyatspi.ROLE_TEXT and
                                "focused" in estados(o)), descricao)
    print("== " + titulo, flush=True)
    arvore(dialogo)
    return campo


def tecla(simbolo, modificadores=0):
    r = pyatspi.Registry
    if modificadores:
        r.generateKeyboardEvent(modificadores, None, pyatspi.KEY_LOCKMODIFIERS)
    r.generateKeyboardEvent(simbolo, None, pyatspi.KEY_SYM)
    if modificadores:
        r.generateKeyboardEvent(modificadores, None, pyatspi.KEY_UNLOCKMODIFIERS)


ALT, CTRL = 8, 4
ESC, BAIXO = 0xFF1B, 0xFF54


def linhas(texto_acessivel):
    """The lines of a text, read as a screen reader reads them, one line at a time."""
    n = texto_acessivel.characterCount
    resultado, deslocamento = [], 0
    while deslocamento < n and len(resultado) < 1000:
        texto, inicio, fim = texto_acessivel.getTextAtOffset(deslocamento, pyatspi.TEXT_BOUNDARY_LINE_START)
        if fim <= deslocamento:
            break
        resultado.append(texto.rstrip("\n"))
        deslocamento = fim
    return resultado


def principal():
    zavo, zavo_dados = sys.argv[1], sys.argv[2]
    pasta = tempfile.mkdtemp()
    dados = os.path.join(pasta, "Dados")
    subprocess.run([zavo_dados, "gera", "3", dados], check=True, stdout=subprocess.DEVNULL)
    ficha = subprocess.run([zavo_dados, "ficha", dados, "--indice", "0"], check=True, capture_output=True,
                           text=True).stdout
    esperadas = ficha[:-1].split("\n")

    ambiente = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                    XDG_CONFIG_HOME=os.path.join(pasta, "config"), ASAN_OPTIONS="detect_leaks=0")
    global programa
    programa = subprocess.Popen([zavo, dados], env=ambiente)
    try:
        def aplicacao():
            for a in filhos(pyatspi.Registry.getDesktop(0)):
                if a.get_process_id() == programa.pid:
                    return a
            return None

        app = espera(aplicacao, "o programa no barramento de acessibilidade")

        def janela(prefixo, papel=None):
            def procura():
                for j in filhos(app):
                    if j.name.startswith(prefixo) and (papel is None or j.getRole() == papel) and \
                            "showing" in estados(j):
                        return j
                return None
            return espera(procura, "a janela " + prefixo)

        def sumiu(prefixo):
            espera(lambda: not any(j.name.startswith(prefixo) and "showing" in estados(j) for j in filhos(app)),
                   "fechar " + prefixo)

        # The main window: the sheet, focused, its text the tool's rows.
        principal_ = janela("ZAVO - ESTUDO NACIONAL", pyatspi.ROLE_FRAME)
        documento = espera(lambda: acha(principal_, lambda o: o.getRole() == pyatspi.ROLE_DOCUMENT_FRAME and
                                        "focused" in estados(o) and o.queryText().characterCount > 0),
                           "a ficha com o foco e o texto")
        print("== a janela principal", flush=True)
        arvore(principal_)
        confere(documento.name == "Ficha do alimento. " + esperadas[1].strip(), "nome da ficha: " + documento.name)
        texto = documento.queryText()
        confere(texto.getText(0, -1) == ficha[:-1], "texto da ficha")
        lidas = linhas(texto)
        confere(lidas == esperadas, "linhas da ficha: %r" % lidas[:3])
        confere({"focusable", "read only", "multi line"} <= estados(documento), "estados da ficha")
        # The caret goes down a line with the arrow key.
        confere(texto.caretOffset == 0, "cursor no início")
        tecla(BAIXO)
        espera(lambda: texto.caretOffset == len(esperadas[0]) + 1, "o cursor na segunda linha")
        print("   linha no cursor:", repr(texto.getTextAtOffset(texto.caretOffset,
                                                                 pyatspi.TEXT_BOUNDARY_LINE_START)[0]), flush=True)

        # Ctrl+T: the nutrient table's fields.
        tecla(ord("t"), CTRL)
        tabela = janela("Tabela de nutrientes", pyatspi.ROLE_DIALOG)
        espera(lambda: acha(tabela, lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name == "Palavras"),
               "o campo Palavras da tabela")
        print("== Tabela de nutrientes (sem a grade)", flush=True)
        for o in filhos(tabela):
            if o.getRole() != pyatspi.ROLE_TABLE:
                arvore(o, 1)
        nomes = {o.name for o in filhos(tabela) if o.getRole() == pyatspi.ROLE_TEXT}
        confere({"Palavras", "Porção (g)"} <= nomes, "nomes da tabela: %r" % nomes)
        grupo = acha(tabela, lambda o: o.getRole() == pyatspi.ROLE_COMBO_BOX)
        rotulos = [alvo.name for r in grupo.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                   for alvo in (r.getTarget(i) for i in range(r.getNTargets()))]
        confere(rotulos == ["Grupo:"], "rótulo do grupo: %r" % rotulos)
        espera(lambda: "active" in estados(tabela), "a tabela ativa")
        tecla(ESC)
        sumiu("Tabela de nutrientes")

        # Without a window manager the main window is not made active again when a dialog
        # closes: the next ones are opened through their menu items' actions, as a screen
        # reader's user may. A modal window answers the call only when it closes.
        def aciona(janela_, nome):
            item = espera(lambda: acha(janela_, lambda o: o.getRole() == pyatspi.ROLE_MENU_ITEM and o.name == nome),
                          "o item " + nome)
            try:
                item.queryAction().doAction(0)
            except Exception:
                pass

        # "&Gramas": the portion field is named after its labels.
        aciona(principal_, "Gramas")
        dialogo = janela("Digite a gramagem desejada", pyatspi.ROLE_DIALOG)
        campo = campo_com_foco(dialogo, "Gramas", "o campo da porção com o foco")
        confere(campo.name == "Valores por \u2026 gramas de porção comestível.", "nome da porção: " + campo.name)
        acha(dialogo, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "Cancela").queryAction().doAction(0)
        sumiu("Digite a gramagem desejada")

        # "&Lista de alimentos", then "Filtra por &palavra": the keyword field.
        aciona(principal_, "Lista de alimentos")
        lista = janela("USE DUPLO CLICK", pyatspi.ROLE_DIALOG)
        espera(lambda: "active" in estados(lista), "a lista ativa")
        tecla(ord("p"), ALT)
        palavras = janela("Digite as palavras", pyatspi.ROLE_DIALOG)
        campo = campo_com_foco(palavras, "Filtra por palavra", "o campo das palavras com o foco")
        confere(campo.name == "Palavras", "nome das palavras: " + campo.name)
        aciona(palavras, "Cancela")
        sumiu("Digite as palavras")
        aciona(lista, "Retorna")
        sumiu("USE DUPLO CLICK")
    finally:
        programa.terminate()
        programa.wait()
    if falhas:
        print("%d falha(s)" % len(falhas))
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(principal())
