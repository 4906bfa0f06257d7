#!/usr/bin/env python3
"""The game and Tux Paint side by side under Xvfb, in interleaved pairs, with the ratios.

For each program: CPU seconds from launch to a settled first screen, CPU while nobody touches
it, CPU while the pointer drags across the window, and peak memory (VmHWM). Medians over the
pairs; each ratio is the game's figure over Tux Paint's.

  bench/side_by_side.py --game build/default/src/app/bixpainter [--pairs 5] [--idle 10]
      [--drag 10] [--game-args "..."] [--save-dir DIR]

--scene "185,470 640,500" opens the first picture in the game after the drag (a card, then the
description's button) and measures it idle at once and once decorations rest (--rest seconds).
--game-args adds options to the game's command line (a scene to open, for one). --save-dir
copies a data folder (a saved picture) into the game's fresh data folder before each run.

--stickers "50 1000" measures pictures instead: for each count, bix_make_save (--make-save)
writes a save of that many stickers in the first scene, the game opens it (--open 1) and is
measured idle, while one sticker is dragged (the one the tool puts at --sticker-spot) and for
its peak memory; Tux Paint is measured idle and while its stamp tool drags over the canvas,
with --nosound, and idle once more with its sound on. Each pair also starts the game to its
chooser for the start-up measure, and measures the chooser and the largest count idle with the
game's sound toggle off. Prints every ratio against Tux Paint (the idle ones with the music
playing against Tux Paint's sound on as well) and the 1,000-over-50 growth.
--warm starts the game once to its settled chooser in each pair's fresh home before measuring,
so that every measure is of a later start, with the rasters kept in the cache folder (a first
start draws them all); without it every start is a first one.
Needs Xvfb, xdotool and tuxpaint.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
WIDTH, HEIGHT = 1280, 720


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime + stime


def vm_hwm_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def settle(pid, min_wait=4.0, limit=20.0):
    """CPU seconds when the program first spends under 5 % of a core over a second, looked for
    after `min_wait` seconds (the game shows a still splash screen for its first 3).
    """
    start = time.monotonic()
    history = [(start, cpu_seconds(pid))]
    while time.monotonic() - start < limit:
        time.sleep(0.25)
        now = time.monotonic()
        history.append((now, cpu_seconds(pid)))
        past = [h for h in history if now - h[0] >= 1.0]
        if now - start >= min_wait and past:
            t0, c0 = past[-1]
            if (history[-1][1] - c0) / (now - t0) < 0.05:
                return c0
    return history[-1][1]


def rate(pid, seconds, during=None):
    c0, t0 = cpu_seconds(pid), time.monotonic()
    if during:
        during(seconds)
    else:
        time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - c0) / (time.monotonic() - t0)


def drag(env, seconds, spot=(WIDTH // 2, HEIGHT * 65 // 100)):
    def run(_):
        xd = lambda *a: subprocess.run(["xdotool", *map(str, a)], env=env, check=False)
        # By default across the game's row of scene cards (which scrolls) and Tux Paint's canvas.
        x0, y0 = spot
        xd("mousemove", x0, y0)
        xd("mousedown", 1)
        end = time.monotonic() + seconds
        step = 0
        while time.monotonic() < end:
            step += 1
            dx = (step * 7) % 400 - 200
            xd("mousemove", x0 + dx, y0 + (step * 3) % 100 - 50)
            time.sleep(1 / 60)
        xd("mouseup", 1)

    return run


def click(env, spots):
    for spot in spots:
        x, y = spot.split(",")
        subprocess.run(["xdotool", "mousemove", x, y, "click", "1"], env=env, check=False)
        time.sleep(1.5)


def measure(cmd, env, args, clicks):
    steps = [("idle", lambda pid: rate(pid, args.idle)),
             ("drag", lambda pid: rate(pid, args.drag, drag(env, args.drag)))]
    if args.scene:
        # The game opens a picture (a card, then the description's button); Tux Paint, which
        # has one screen, is measured idle at the same moments.
        def scene(pid):
            click(env, clicks)
            return rate(pid, args.idle)

        def rest(pid):
            time.sleep(max(0.0, args.rest - args.idle))
            return rate(pid, args.idle)

        steps += [("scene", scene), ("rest", rest)]
    return run_program(cmd, env, steps)


def print_run(pair, name, r):
    print(f"pair {pair + 1} {name:9s} " + "  ".join(f"{k} {v:.2f}" for k, v in r.items()), flush=True)


def start_xvfb(display):
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    return xvfb


def close_card(env, spot="640,440", button="640,550"):
    """Taps the check of the scene's description card when one is up: its cream paper shows at
    `spot` (a picture whose task is not done yet opens with the card).
    """
    pixel = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{spot.replace(',', '+')}", "txt:-"],
                           env=env, capture_output=True, text=True, check=False).stdout
    rgb = pixel.rsplit("(", 1)[-1].split(")")[0].split(",")[:3]
    if len(rgb) == 3 and all(c.strip().replace(".", "").isdigit() for c in rgb):
        r, g, b = (float(c) for c in rgb)
        if r > 248 and g > 245 and 230 < b < 250:
            subprocess.run(["xdotool", "mousemove", *button.split(","), "click", "1", "mousemove", "10", "710"],
                           env=env, check=False)
            time.sleep(1.5)
            return 1.0
    return 0.0


def run_program(cmd, env, steps):
    """Starts `cmd`, waits until it settles, then runs each (name, action) and keeps what it
    returns; ends with the peak memory.
    """
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        r = {"startup": settle(proc.pid)}
        for name, action in steps:
            r[name] = action(proc.pid)
        r["hwm"] = vm_hwm_mb(proc.pid)
        return r
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def quiet_save(data):
    """Turns the game's sound toggle off in the data folder `data` (as a parent would)."""
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "prefs.json"), "w") as f:
        f.write('{"Audio": 0}\n')


def stickers_main(args):
    counts = [int(n) for n in args.stickers.split()]
    spot = tuple(int(v) for v in args.sticker_spot.split(","))
    xvfb = start_xvfb(args.display)
    runs = {}  # name -> list of result dicts
    try:
        for pair in range(args.pairs):
            with tempfile.TemporaryDirectory() as home:
                env = dict(os.environ, DISPLAY=args.display, HOME=home, XDG_CACHE_HOME=f"{home}/cache",
                           ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
                env.pop("SDL_VIDEODRIVER", None)
                idle = lambda pid: rate(pid, args.idle)

                def game(data, extra):
                    return [args.game, "--window", f"{WIDTH}x{HEIGHT}", "--data-dir", data,
                            "--pictures-dir", os.path.join(home, "pictures"), *extra, *args.game_args.split()]

                if args.warm:
                    run_program(game(os.path.join(home, "warm"), []), env, [])
                # Tux Paint is measured with its sound off (and idle once more with it on); the game
                # is measured as it starts (its music playing) and again with its sound toggle off,
                # like for like.
                quiet = os.path.join(home, "quiet")
                quiet_save(quiet)
                order = [("chooser", game(os.path.join(home, "chooser"), []), [("idle", idle)]),
                         ("chooserquiet", game(quiet, []), [("idle", idle)])]
                for n in counts:
                    data = os.path.join(home, f"data{n}")
                    subprocess.run([args.make_save, data, str(n), args.scene_file], check=True)
                    order.append((f"game{n}", game(data, ["--open", "1"]),
                                  [("card", lambda pid: close_card(env)), ("idle", idle), ("drag", lambda pid: rate(pid, args.drag, drag(env, args.drag, spot)))]))
                if counts:
                    n = counts[-1]
                    data = os.path.join(home, f"data{n}quiet")
                    subprocess.run([args.make_save, data, str(n), args.scene_file], check=True)
                    quiet_save(data)
                    order.append((f"game{n}quiet", game(data, ["--open", "1"]),
                                  [("card", lambda pid: close_card(env)), ("idle", idle)]))

                def stamp_tool(pid):
                    subprocess.run(["xdotool", "mousemove", *args.tux_stamp.split(","), "click", "1"], env=env,
                                   check=False)
                    time.sleep(1)
                    return rate(pid, args.drag, drag(env, args.drag, (WIDTH * 6 // 10, HEIGHT // 2)))

                tux = ["tuxpaint", "--windowed", f"--{WIDTH}x{HEIGHT}", "--nosound", "--noprint",
                       "--nolockfile", "--startblank", "--savedir", os.path.join(home, "tux")]
                order.append(("tuxpaint", tux, [("idle", idle), ("drag", stamp_tool)]))
                # And with its sound on (its sound device open, nothing playing), against the game
                # with its music.
                order.append(("tuxpaintsound", [a for a in tux if a != "--nosound"], [("idle", idle)]))
                # Rotate the order, so that no program always meets a warmer machine.
                shift = pair % len(order)
                for name, cmd, steps in order[shift:] + order[:shift]:
                    r = run_program(cmd, env, steps)
                    runs.setdefault(name, []).append(r)
                    print_run(pair, name, r)
    finally:
        xvfb.terminate()
        xvfb.wait()

    def med(name, key):
        return statistics.median(r[key] for r in runs[name])

    def row(label, value, unit, against=None, against_label="Tux Paint"):
        text = f"{label:46s} {value:9.2f} {unit:2s}"
        if against:
            text += f"   {against_label} {against:8.2f} {unit:2s}  ratio {value / against if against else float('inf'):6.2f}"
        print(text)

    tux_idle, tux_drag = med("tuxpaint", "idle"), med("tuxpaint", "drag")
    print()
    row("CPU, chooser on screen, nobody touching", med("chooser", "idle"), "%", tux_idle)
    row("  the same with the game's sound off", med("chooserquiet", "idle"), "%", tux_idle)
    row("CPU s from launch to the settled chooser", med("chooser", "startup"), "s", med("tuxpaint", "startup"))
    for n in counts:
        g = f"game{n}"
        row(f"CPU, {n} stickers open, nobody touching", med(g, "idle"), "%", tux_idle)
        row(f"CPU while one of {n} stickers is dragged", med(g, "drag"), "%", tux_drag)
        row(f"peak memory (VmHWM), {n} stickers", med(g, "hwm"), "MB", med("tuxpaint", "hwm"))
        row(f"CPU s from launch to {n} stickers open", med(g, "startup"), "s")
    if counts:
        row(f"CPU, {counts[-1]} stickers open, sound off, nobody touching", med(f"game{counts[-1]}quiet", "idle"),
            "%", tux_idle)
        tux_sound = med("tuxpaintsound", "idle")
        print("with the sound on (the game's music playing; Tux Paint's sound open, silent):")
        row("  CPU, chooser on screen, nobody touching", med("chooser", "idle"), "%", tux_sound)
        for n in counts:
            row(f"  CPU, {n} stickers open, nobody touching", med(f"game{n}", "idle"), "%", tux_sound)
    if len(counts) > 1:
        lo, hi = f"game{counts[0]}", f"game{counts[-1]}"
        for key, label in (("idle", "idle CPU"), ("drag", "drag CPU"), ("hwm", "peak memory")):
            print(f"{label}, {counts[-1]} over {counts[0]} stickers: {med(hi, key) / max(med(lo, key), 1e-9):6.2f}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--game-args", default="")
    ap.add_argument("--save-dir")
    ap.add_argument("--pairs", type=int, default=5)
    ap.add_argument("--idle", type=float, default=10)
    ap.add_argument("--drag", type=float, default=10)
    ap.add_argument("--display", default=":93")
    ap.add_argument("--scene", default="", help="game clicks that open a picture: 'x,y x,y'")
    ap.add_argument("--rest", type=float, default=62,
                    help="seconds after the last click before the resting measure")
    ap.add_argument("--stickers", default="", help="sticker counts to measure, e.g. '50 1000'")
    ap.add_argument("--make-save", default="build/default/bench/bix_make_save")
    ap.add_argument("--scene-file", default="assets/Resources/SceneData/00-bix-home.json")
    ap.add_argument("--sticker-spot", default=f"{WIDTH // 2},{HEIGHT // 2}",
                    help="where on screen the save's topmost sticker shows")
    ap.add_argument("--tux-stamp", default="72,64", help="where Tux Paint's stamp tool button is")
    ap.add_argument("--warm", action="store_true",
                    help="start the game once in each fresh home before measuring (a filled cache)")
    args = ap.parse_args()
    if args.stickers:
        return stickers_main(args)

    xvfb = start_xvfb(args.display)
    results = {"game": [], "tuxpaint": []}
    try:
        for pair in range(args.pairs):
            with tempfile.TemporaryDirectory() as home:
                env = dict(os.environ, DISPLAY=args.display, HOME=home, XDG_CACHE_HOME=f"{home}/cache",
                           XDG_CONFIG_HOME=f"{home}/config",
                           ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
                env.pop("SDL_VIDEODRIVER", None)
                data = os.path.join(home, "data")
                if args.save_dir:
                    shutil.copytree(args.save_dir, data)
                game = [args.game, "--window", f"{WIDTH}x{HEIGHT}", "--data-dir", data,
                        "--pictures-dir", os.path.join(home, "pictures"), *args.game_args.split()]
                tux = ["tuxpaint", "--windowed", f"--{WIDTH}x{HEIGHT}", "--nosound", "--noprint",
                       "--nolockfile", "--startblank", "--savedir", os.path.join(home, "tux")]
                if args.warm:
                    run_program(game, env, [])
                # Alternate which goes first, so that neither always meets a warmer machine.
                order = [("game", game, args.scene.split()), ("tuxpaint", tux, [])]
                if pair % 2:
                    order.reverse()
                for name, cmd, clicks in order:
                    r = measure(cmd, env, args, clicks)
                    results[name].append(r)
                    print_run(pair, name, r)
    finally:
        xvfb.terminate()
        xvfb.wait()

    def med(name, key):
        return statistics.median(r[key] for r in results[name])

    print()
    print(f"{'measure':34s} {'game':>10s} {'tuxpaint':>10s} {'ratio':>7s}")
    rows = [("idle", "CPU, nobody touching", "%"), ("drag", "CPU while dragging", "%")]
    if args.scene:
        rows += [("scene", "CPU, picture open, motion running", "%"),
                 ("rest", "CPU, picture open, after a minute", "%")]
    for key, label, unit in rows + [
                             ("hwm", "peak memory (VmHWM)", "MB"),
                             ("startup", "CPU s to a settled first screen", "s")]:
        g, t = med("game", key), med("tuxpaint", key)
        ratio = g / t if t > 0 else float("inf")
        print(f"{label:34s} {g:8.2f}{unit:>2s} {t:8.2f}{unit:>2s} {ratio:7.2f}")


if __name__ == "__main__":
    sys.exit(main())
