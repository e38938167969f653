#!/usr/bin/env python3
"""Start of the real program, from exec to its first sheet painted, in fresh processes.

    bench/inicio.py PROGRAM [--pasta DIR] [--antes OTHER_PROGRAM] [--vezes N] [--plataforma offscreen|xcb|ambas]

The program prints the monotonic clock once the first sheet is painted (ZAVO_MEDE_INICIO) and
ends; the time is taken from just before the process is started. With --antes, each run of the
program is paired with a run of the other build (say, main before a change), alternating, so
that both see the machine in the same state. xcb runs on an Xvfb of its own. Prints medians.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def uma(programa, pasta, ambiente):
    args = [programa] + ([pasta] if pasta else [])
    t0 = time.monotonic_ns()
    r = subprocess.run(args, env=ambiente, capture_output=True, text=True, timeout=120)
    linhas = r.stdout.split()
    if r.returncode != 0 or not linhas:
        sys.exit(f"{programa}: exit {r.returncode}: {r.stderr.strip()[:300]}")
    return (int(linhas[0]) - t0) / 1e6


def modelo():
    for linha in subprocess.run(["lscpu"], capture_output=True, text=True).stdout.splitlines():
        if linha.startswith("Model name:"):
            return linha.split(":", 1)[1].strip()
    return "?"


def main():
    a = argparse.ArgumentParser()
    a.add_argument("programa")
    a.add_argument("--pasta", default="")
    a.add_argument("--antes", default="")
    a.add_argument("--vezes", type=int, default=11)
    a.add_argument("--plataforma", default="ambas", choices=["offscreen", "xcb", "ambas"])
    o = a.parse_args()

    plataformas = ["offscreen", "xcb"] if o.plataforma == "ambas" else [o.plataforma]
    xvfb = None
    base = dict(os.environ, ZAVO_MEDE_INICIO="1")
    # Settings of its own, so that a saved portion or window place does not differ between runs.
    config = tempfile.mkdtemp(prefix="zavo-inicio-")
    base["XDG_CONFIG_HOME"] = config
    try:
        if "xcb" in plataformas:
            if not shutil.which("Xvfb"):
                sys.exit("Xvfb is needed for xcb (apt-get install xvfb)")
            tela = ":" + str(90 + os.getpid() % 100)
            xvfb = subprocess.Popen(["Xvfb", tela, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            while not os.path.exists(f"/tmp/.X11-unix/X{tela[1:]}"):
                if xvfb.poll() is not None:
                    sys.exit("Xvfb did not start")
                time.sleep(0.05)
        print(f"Machine: {modelo()}, {os.cpu_count()} cores; {time.strftime('%Y-%m-%d')}; "
              f"{o.vezes} runs each, medians; table: {o.pasta or 'the sample beside the program'}.")
        print()
        print("| platform | build | start to first sheet, ms | min | max |")
        print("|---|---|---|---|---|")
        for p in plataformas:
            amb = dict(base, QT_QPA_PLATFORM=p)
            if p == "xcb":
                amb["DISPLAY"] = tela
            programas = [("after", o.programa)] + ([("before", o.antes)] if o.antes else [])
            tempos = {nome: [] for nome, _ in programas}
            uma(o.programa, o.pasta, amb)  # the first run reads the files into the page cache
            for _ in range(o.vezes):
                for nome, prog in programas:
                    tempos[nome].append(uma(prog, o.pasta, amb))
            for nome, _ in programas:
                t = tempos[nome]
                print(f"| {p} | {nome} | {statistics.median(t):.1f} | {min(t):.1f} | {max(t):.1f} |")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(config, ignore_errors=True)


if __name__ == "__main__":
    main()
