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


def drag(env, seconds):
    def run(_):
        xd = lambda *a: subprocess.run(["xdotool", *map(str, a)], env=env, check=False)
        # Across the game's row of scene cards (which scrolls) and Tux Paint's canvas.
        x0, y0 = WIDTH // 2, HEIGHT * 65 // 100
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
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        r = {"startup": settle(proc.pid)}
        r["idle"] = rate(proc.pid, args.idle)
        r["drag"] = rate(proc.pid, args.drag, drag(env, args.drag))
        if args.scene:
            # The game opens a picture (a card, then the description's button); Tux Paint, which
            # has one screen, is measured idle at the same moments.
            click(env, clicks)
            r["scene"] = rate(proc.pid, args.idle)
            time.sleep(max(0.0, args.rest - args.idle))
            r["rest"] = rate(proc.pid, args.idle)
        r["hwm"] = vm_hwm_mb(proc.pid)
        return r
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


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
    args = ap.parse_args()

    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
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
                # Alternate which goes first, so that neither always meets a warmer machine.
                order = [("game", game, args.scene.split()), ("tuxpaint", tux, [])]
                if pair % 2:
                    order.reverse()
                for name, cmd, clicks in order:
                    r = measure(cmd, env, args, clicks)
                    results[name].append(r)
                    print(f"pair {pair + 1} {name:8s} " + "  ".join(f"{k} {v:.2f}" for k, v in r.items()),
                          flush=True)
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
