#!/usr/bin/env python3
"""Writes the game's animation clips and controllers under assets/anim.

Run `python3 tools/anim/gen.py` from anywhere; it rewrites assets/anim/clips/**
and assets/anim/controllers/** from the timings below. Edit this script, not the
JSON, so the five characters stay alike where they should and differ where they
are meant to.

Clip values follow the art in assets/art (see its INDEX.md): sprite keys are art
paths, UI transforms are in reference pixels, world transforms in world units.
"""
import json
import math
import os
import shutil

import airborne_creatures  # the UFO, witch, fly-mouse, hand, bombs and apples

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ANIM = os.path.join(ROOT, "assets", "anim")

STEP = 0.02  # the engine's fixed step; the countdown is timed in whole steps


# ---- Writing -------------------------------------------------------------------------

def _fmt(v):
    if isinstance(v, float):
        r = round(v, 4)
        return json.dumps(int(r) if r == int(r) else r)
    if isinstance(v, list):
        return "[" + ", ".join(_fmt(x) for x in v) + "]"
    return json.dumps(v, ensure_ascii=False)


def _obj(d):
    return "{ " + ", ".join(f"{json.dumps(k)}: {_fmt(v)}" for k, v in d.items()) + " }"


def write_clip(rel, clip):
    """One track or event a line, one key a line: diffs stay readable."""
    lines = ["{", f'  "length": {_fmt(clip["length"])},', f'  "loop": {_fmt(clip.get("loop", False))},']
    tracks = clip.get("tracks", [])
    events = clip.get("events", [])
    lines.append('  "tracks": [')
    for ti, t in enumerate(tracks):
        head = {k: v for k, v in t.items() if k != "keys"}
        lines.append("    { " + ", ".join(f"{json.dumps(k)}: {_fmt(v)}" for k, v in head.items()) + ', "keys": [')
        for ki, (time, value) in enumerate(t["keys"]):
            comma = "," if ki + 1 < len(t["keys"]) else ""
            lines.append("        " + _obj({"time": float(time), "value": value}) + comma)
        lines.append("      ] }" + ("," if ti + 1 < len(tracks) else ""))
    lines.append("  ]" + ("," if events else ""))
    if events:
        lines.append('  "events": [')
        for ei, e in enumerate(events):
            lines.append("    " + _obj(e) + ("," if ei + 1 < len(events) else ""))
        lines.append("  ]")
    lines.append("}")
    _write(rel, "\n".join(lines) + "\n")


def write_controller(rel, ctl):
    lines = ["{"]
    params = ctl.get("parameters", {})
    if params:
        lines.append('  "parameters": ' + _obj(params) + ",")
    lines.append(f'  "defaultState": {json.dumps(ctl["defaultState"])},')
    lines.append('  "states": [')
    for i, s in enumerate(ctl["states"]):
        lines.append("    " + _obj(s) + ("," if i + 1 < len(ctl["states"]) else ""))
    transitions = ctl.get("transitions", [])
    lines.append("  ]" + ("," if transitions else ""))
    if transitions:
        lines.append('  "transitions": [')
        for i, t in enumerate(transitions):
            body = {k: v for k, v in t.items() if k != "conditions"}
            parts = [f"{json.dumps(k)}: {_fmt(v)}" for k, v in body.items() if k in ("from", "to")]
            if "conditions" in t:
                parts.append('"conditions": ' + _obj(t["conditions"]))
            parts += [f"{json.dumps(k)}: {_fmt(v)}" for k, v in body.items() if k not in ("from", "to")]
            lines.append("    { " + ", ".join(parts) + " }" + ("," if i + 1 < len(transitions) else ""))
        lines.append("  ]")
    lines.append("}")
    _write(rel, "\n".join(lines) + "\n")


def _write(rel, text):
    path = os.path.join(ROOT, "assets", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def clip_path(rel):
    return "anim/clips/" + rel


# ---- Track helpers ---------------------------------------------------------------------

def sprite_track(frames, path=""):
    """frames: [(time, art path)]."""
    t = {"property": "sprite", "keys": frames}
    if path:
        t = {"path": path, **t}
    return t


def cycle(art, count, frame_time, order=None):
    """Sprite keys for one pass of a flip-book: frame i at i * frame_time."""
    order = order if order is not None else list(range(count))
    return [(i * frame_time, art(n)) for i, n in enumerate(order)], len(order) * frame_time


def track(prop, keys, path="", constant=False):
    t = {}
    if path:
        t["path"] = path
    t["property"] = prop
    if constant:
        t["interpolation"] = "constant"
    t["keys"] = keys
    return t


# ---- The characters ------------------------------------------------------------------------

# Per character: walk frame time (a faster runner steps quicker), breathing frame
# time. The yellow-hat boy runs fastest, the nurse slowest; the egg fidgets.
CHARACTERS = {
    "greenhatboy": {"walk": 0.10, "breathe": 0.45},
    "apeman": {"walk": 0.11, "breathe": 0.50},
    "yellowhatboy": {"walk": 0.085, "breathe": 0.40},
    "whitenurse": {"walk": 0.12, "breathe": 0.50},
    "coloredegg": {"walk": 0.09, "breathe": 0.35},
}

FLAGS = ["idling", "moving", "jumping", "inhaling", "blowing", "isDead", "loving", "tripping", "shitting"]
# The states the game's own flags select: each entered from anywhere but death.
MOTION = [("Idle", "idling"), ("Move", "moving"), ("Jump", "jumping"), ("Inhale", "inhaling"),
          ("PlayerBlow", "blowing")]
# Reactions, and what each calls at the end of a pass to end itself in the game.
REACTIONS = [("Loved", "loving", "DoNotLove"), ("Tripped", "tripping", "StandUp"),
             ("Shitted", "shitting", "DoNotEatShit")]

BLOW_LENGTH = 0.5
REACTION_LENGTH = {"Loved": 1.2, "Tripped": 1.0, "Shitted": 1.2}


def character_clips(name, tune):
    art = lambda clip: (lambda n: f"player/{name}/{clip}_{n}.svg")
    out = {}

    keys, length = cycle(art("idle"), 2, tune["breathe"])
    out["idle"] = {"length": length, "loop": True, "tracks": [sprite_track(keys)]}

    keys, length = cycle(art("move"), 4, tune["walk"])
    out["move"] = {"length": length, "loop": True, "tracks": [sprite_track(keys)]}

    out["jump"] = {"length": 0.2, "loop": False, "tracks": [sprite_track([(0, art("jump")(0))])]}

    # A quick gulp, then the full cheeks held longer: reads as drawing breath.
    out["inhale"] = {"length": 0.45, "loop": True,
                     "tracks": [sprite_track([(0, art("inhale")(0)), (0.15, art("inhale")(1))])]}

    # Full, emptying, recovering; the puff goes when the breath is spent.
    out["blow"] = {"length": BLOW_LENGTH, "loop": False,
                   "tracks": [sprite_track([(0, art("blow")(0)), (0.12, art("blow")(1)), (0.3, art("blow")(2))])],
                   "events": [{"time": BLOW_LENGTH, "function": "DisappearAir"}]}

    # The halo bobs for as long as the character lies there; no events, since the
    # pit's stand-in figure plays this state and has nobody to answer them.
    keys, length = cycle(art("dead"), 2, 0.5)
    out["dead"] = {"length": length, "loop": True, "tracks": [sprite_track(keys)]}

    # Reactions loop so that their end call comes again should the game still be
    # in the reaction after a pass (a second kiss landing on the very step the
    # first one ended).
    loved_len = REACTION_LENGTH["Loved"]
    out["loved"] = {"length": loved_len, "loop": True,
                    "tracks": [sprite_track([(i * 0.2, art("loved")(i % 2)) for i in range(6)])],
                    "events": [{"time": loved_len, "function": "DoNotLove"}]}
    tripped_len = REACTION_LENGTH["Tripped"]
    # Down hard, then seeing stars.
    out["tripped"] = {"length": tripped_len, "loop": True,
                      "tracks": [sprite_track([(0, art("tripped")(0)), (0.35, art("tripped")(1)),
                                               (0.55, art("tripped")(0)), (0.75, art("tripped")(1))])],
                      "events": [{"time": tripped_len, "function": "StandUp"}]}
    shitted_len = REACTION_LENGTH["Shitted"]
    out["shitted"] = {"length": shitted_len, "loop": True,
                      "tracks": [sprite_track([(i * 0.3, art("shitted")(i % 2)) for i in range(4)])],
                      "events": [{"time": shitted_len, "function": "DoNotEatShit"}]}
    return out


def character_controller(name):
    clip = lambda c: clip_path(f"player/{name}/{c}.json")
    states = [{"name": "Idle", "clip": clip("idle")}, {"name": "Move", "clip": clip("move")},
              {"name": "Jump", "clip": clip("jump")}, {"name": "Inhale", "clip": clip("inhale")},
              {"name": "PlayerBlow", "clip": clip("blow")}, {"name": "Dead", "clip": clip("dead")},
              {"name": "Loved", "clip": clip("loved")}, {"name": "Tripped", "clip": clip("tripped")},
              {"name": "Shitted", "clip": clip("shitted")}]

    # The game sets one main flag per state and clears the motion flags; a
    # reaction leaves the other reactions' flags as they were, and the finish's
    # shoe sets "isDead" alone. Hence:
    #  - death from anywhere, first;
    #  - the motion states from anywhere unless dead (their flag is only ever true
    #    when freshly written, with every reaction flag cleared);
    #  - a reaction from a motion state only, where a true reaction flag is new;
    #  - one reaction to another only after a full pass, when the first has ended
    #    in the game. A flag left over from an ended reaction then costs at most one
    #    extra pass; the order Loved -> Tripped -> Shitted -> Loved reaches the one
    #    still waiting within two.
    t = [{"from": "Any", "to": "Dead", "conditions": {"isDead": True}}]
    for state, flag in MOTION:
        t.append({"from": "Any", "to": state, "conditions": {flag: True, "isDead": False}})
    for state, _ in MOTION:
        for reaction, flag, _ in reversed(REACTIONS):  # the game's priority: soiled, tripped, loved
            t.append({"from": state, "to": reaction, "conditions": {flag: True}})
    for i, (reaction, _, _) in enumerate(REACTIONS):
        for k in (1, 2):
            other, flag, _ = REACTIONS[(i + k) % len(REACTIONS)]
            t.append({"from": reaction, "to": other, "conditions": {flag: True}, "hasExitTime": True, "exitTime": 1})
    return {"parameters": {f: False for f in FLAGS}, "defaultState": "Idle", "states": states, "transitions": t}


# ---- The plane and the puff --------------------------------------------------------------------

def plane_clips():
    # For a paper plane that is only decoration (menus): the flying plane's
    # rotation belongs to its flight and must not be keyed.
    return {"plane/wobble": {"length": 2.0, "loop": True, "tracks": [
        track("localRotation", [(0, 0.0), (0.5, 5.0), (1.0, 0.0), (1.5, -4.0), (2.0, 0.0)])]}}


def air_clips():
    keys, length = cycle(lambda n: f"air/air_{n}.svg", 3, 0.08)
    # Only the sprite: the control panel scales the puff by the charge.
    return {"air/air": {"length": length, "loop": True, "tracks": [sprite_track(keys)]}}


# ---- The countdown ----------------------------------------------------------------------------------

def steps_until(wait):
    """Steps the countdown takes to run `wait` down to 0 (the overshoot is dropped)."""
    n = 0
    left = wait
    while left > 1e-5:
        left -= STEP
        n += 1
    return n


def countdown_clips():
    # The timer changes on whole fixed steps: first after 0.5 s, then every 0.67 s
    # wait (34 steps), and it removes itself 1 s after the go sign.
    t3 = steps_until(0.5) * STEP
    t2 = t3 + steps_until(0.67) * STEP
    t1 = t2 + steps_until(0.67) * STEP
    go = t1 + steps_until(0.67) * STEP
    end = go + steps_until(1.0) * STEP

    def pop(at, big=1.25, start=0.4, settle=0.2):
        return [(at, [start, start]), (at + settle * 0.5, [big, big]), (at + settle, [1.0, 1.0])]

    digit_scale = [(0, [1.0, 1.0])]
    for at, nxt in ((t3, t2), (t2, t1), (t1, go)):
        digit_scale += pop(at)
        digit_scale.append((nxt - STEP, [1.0, 1.0]))
    timer_scale = [(0, [1.0, 1.0])] + pop(go, big=1.35, start=0.3, settle=0.24)
    timer_tilt = [(0, 0.0), (go, 0.0), (go + 0.12, -6.0), (go + 0.24, 4.0), (go + 0.36, 0.0)]
    burst_scale = [(0, [0.2, 0.2]), (go, [0.2, 0.2]), (go + 0.12, [1.15, 1.15]), (go + 0.22, [1.0, 1.0])]
    burst_spin = [(0, 0.0), (go, 0.0), (end, -90.0)]

    clip = {"length": end, "loop": False, "tracks": [
        # The art digits stand in for the timer's own text until the go sign.
        sprite_track([(0, ""), (t3, "countdown/count_3.svg"), (t2, "countdown/count_2.svg"),
                      (t1, "countdown/count_1.svg"), (go, "")], path="Digit"),
        track("localScale", digit_scale, path="Digit"),
        track("canvasAlpha", [(0, 0.0), (go, 1.0)], path="Timer", constant=True),
        track("localScale", timer_scale, path="Timer"),
        track("localRotation", timer_tilt, path="Timer"),
        track("active", [(0, False), (go, True), (end, False)], path="GoBurst"),
        track("localScale", burst_scale, path="GoBurst"),
        track("localRotation", burst_spin, path="GoBurst"),
        # The go sign fades in its last moments rather than vanishing.
        track("canvasAlpha", [(0, 1.0), (end - 0.3, 1.0), (end, 0.0)]),
    ]}
    return {"countdown/countdown": clip}


# ---- The finish -------------------------------------------------------------------------------------

GIRL_WAIT = 2.0  # the girl waits this long before the plane sets off towards her
GIRL_IDLE_FRAME = 0.5


def finish_clips():
    girl = lambda clip: (lambda n: f"finish/littlegirl_{clip}_{n}.svg")
    out = {}
    keys, length = cycle(girl("idle"), 2, GIRL_IDLE_FRAME)
    out["finish/littlegirl_idle"] = {"length": length, "loop": True, "tracks": [sprite_track(keys)]}
    keys, length = cycle(girl("happy"), 2, 0.22)
    out["finish/littlegirl_happy"] = {"length": length, "loop": True, "tracks": [sprite_track(keys)]}
    keys, length = cycle(girl("anger"), 2, 0.14)
    out["finish/littlegirl_anger"] = {"length": length, "loop": True, "tracks": [sprite_track(keys)]}

    # Letters: no position keys, so they stay wherever the scene puts them by the girl.
    out["finish/letter_arrive"] = {"length": 0.6, "loop": False, "tracks": [
        sprite_track([(0, "finish/letter.svg")]),
        track("colorAlpha", [(0, 0.0), (0.2, 1.0)]),
        track("localScale", [(0, [0.2, 0.2]), (0.3, [1.25, 1.25]), (0.45, [0.92, 0.92]), (0.6, [1.0, 1.0])]),
        track("localRotation", [(0, -25.0), (0.3, 8.0), (0.6, 0.0)])]}
    out["finish/letter_float"] = {"length": 1.6, "loop": True, "tracks": [
        track("localRotation", [(0, 0.0), (0.4, 6.0), (1.2, -6.0), (1.6, 0.0)]),
        track("localScale", [(0, [1.0, 1.0]), (0.8, [1.06, 1.06]), (1.6, [1.0, 1.0])])]}
    out["finish/evil_letter_arrive"] = {"length": 0.6, "loop": False, "tracks": [
        sprite_track([(0, "finish/evil_letter.svg")]),
        track("colorAlpha", [(0, 0.0), (0.2, 1.0)]),
        track("localScale", [(0, [0.2, 0.2]), (0.25, [1.35, 1.35]), (0.4, [0.9, 0.9]), (0.6, [1.0, 1.0])]),
        track("localRotation", [(0, 20.0), (0.3, -10.0), (0.6, 0.0)])]}
    # A menacing rattle, quick and stepped.
    out["finish/evil_letter_rattle"] = {"length": 0.48, "loop": True, "tracks": [
        track("localRotation", [(0, -7.0), (0.06, 6.0), (0.12, -4.0), (0.18, 8.0), (0.24, -6.0), (0.30, 3.0),
                                (0.36, -8.0), (0.42, 5.0)], constant=True),
        track("localScale", [(0, [1.0, 1.0]), (0.24, [1.1, 1.1]), (0.48, [1.0, 1.0])])]}
    # The score screen's back button waits for an alpha of exactly 1: the last key is 1.
    out["finish/screen_fade_in"] = {"length": 0.8, "loop": False, "tracks": [
        track("canvasAlpha", [(0, 0.0), (0.8, 1.0)]),
        track("localScale", [(0, [0.85, 0.85]), (0.5, [1.03, 1.03]), (0.8, [1.0, 1.0])])]}
    return out


def finish_controllers():
    c = lambda n: clip_path(f"finish/{n}.json")
    return {
        # She waits, and brightens as the plane sets off towards her (which happens
        # GIRL_WAIT seconds after she is shown); the bad letter turns her angry.
        "littlegirl": {"defaultState": "LittleGirlIdle", "states": [
            {"name": "LittleGirlIdle", "clip": c("littlegirl_idle")},
            {"name": "LittleGirlHappy", "clip": c("littlegirl_happy")},
            {"name": "LittleGirlAnger", "clip": c("littlegirl_anger")}],
            "transitions": [{"from": "LittleGirlIdle", "to": "LittleGirlHappy", "hasExitTime": True,
                             "exitTime": GIRL_WAIT / (2 * GIRL_IDLE_FRAME)}]},
        "letter": {"defaultState": "LetterArrive", "states": [
            {"name": "LetterArrive", "clip": c("letter_arrive")},
            {"name": "LetterFloat", "clip": c("letter_float")}],
            "transitions": [{"from": "LetterArrive", "to": "LetterFloat", "hasExitTime": True, "exitTime": 1}]},
        "evil_letter": {"defaultState": "EvilLetterArrive", "states": [
            {"name": "EvilLetterArrive", "clip": c("evil_letter_arrive")},
            {"name": "EvilLetterRattle", "clip": c("evil_letter_rattle")}],
            "transitions": [{"from": "EvilLetterArrive", "to": "EvilLetterRattle", "hasExitTime": True,
                             "exitTime": 1}]},
    }


# ---- The cats -----------------------------------------------------------------------------------------

def cat_clips():
    # The idle clips leave the glow alone: the prefab hides it and only the
    # mercy, which the cat never leaves, shows it. A clip of frames alone lets
    # the many waiting cats of a course go without a call each step.
    out = {}
    for kind in ("cat", "evilcat"):
        keys, length = cycle(lambda n, k=kind: f"cats/{k}_walk_{n}.svg", 2, 0.25)
        out[f"cats/{kind}_walk"] = {"length": length, "loop": True, "tracks": [sprite_track(keys)]}
        keys, length = cycle(lambda n, k=kind: f"cats/{k}_mercy_{n}.svg", 2, 0.15)
        out[f"cats/{kind}_mercy"] = {"length": length, "loop": True, "tracks": [
            sprite_track(keys), track("active", [(0, True)], path="MercyEffect")]}
    keys, length = cycle(lambda n: f"cats/fly_{n}.svg", 2, 0.06)
    out["cats/fly_hover"] = {"length": length, "loop": True, "tracks": [sprite_track(keys)]}
    keys, length = cycle(lambda n: f"cats/fly_mercy_{n}.svg", 2, 0.15)
    out["cats/fly_mercy"] = {"length": length, "loop": True, "tracks": [
        sprite_track(keys), track("active", [(0, True)], path="MercyEffect")]}

    # The glow around a rising cat: twinkles, turns slowly and breathes.
    twinkle = [(i * 0.15, f"cats/mercy_effect_{i % 2}.svg") for i in range(20)]
    breathe = []
    for i in range(4):
        breathe += [(i * 0.75, [0.95, 0.95]), (i * 0.75 + 0.375, [1.12, 1.12])]
    breathe.append((3.0, [0.95, 0.95]))
    out["cats/mercy_effect"] = {"length": 3.0, "loop": True, "tracks": [
        sprite_track(twinkle), track("localRotation", [(0, 0.0), (3.0, 360.0)]), track("localScale", breathe)]}

    # The cry's bubble lives three seconds: it pops up, bobs while the cat cries,
    # and shrinks away just before it is removed.
    out["cats/speech_bubble"] = {"length": 3.0, "loop": False, "tracks": [
        track("localScale", [(0, [0.0, 0.0]), (0.15, [1.15, 1.15]), (0.25, [0.95, 0.95]), (0.32, [1.0, 1.0]),
                             (2.8, [1.0, 1.0]), (3.0, [0.0, 0.0])]),
        track("localRotation", [(0, -8.0), (0.32, 0.0), (0.9, 3.0), (1.5, -3.0), (2.1, 3.0), (2.8, 0.0)])]}
    return out


def cat_controllers():
    def ctl(walk_state, walk_clip, mercy_clip):
        return {"parameters": {"mercy": False}, "defaultState": walk_state, "states": [
            {"name": walk_state, "clip": clip_path(walk_clip + ".json")},
            {"name": "Mercy", "clip": clip_path(mercy_clip + ".json")}],
            "transitions": [{"from": "Any", "to": "Mercy", "conditions": {"mercy": True}}]}
    return {"cat": ctl("Walk", "cats/cat_walk", "cats/cat_mercy"),
            "evilcat": ctl("Walk", "cats/evilcat_walk", "cats/evilcat_mercy"),
            "fly": ctl("Hover", "cats/fly_hover", "cats/fly_mercy")}


# ---- Interface bits -------------------------------------------------------------------------------------

NO_VIDEO_SHOWN = 2.5


def ui_clips():
    return {
        # Played on the in-level counter each time the count changes.
        "ui/gem_bump": {"length": 0.4, "loop": False, "tracks": [
            track("localScale", [(0, [1.0, 1.0]), (0.08, [1.4, 1.4]), (0.2, [0.9, 0.9]), (0.3, [1.05, 1.05]),
                                 (0.4, [1.0, 1.0])])]},
        # The no-video message: in, long enough to read, out, and then it hides itself.
        "ui/show_ads_failed": {"length": NO_VIDEO_SHOWN, "loop": False, "tracks": [
            track("canvasAlpha", [(0, 0.0), (0.2, 1.0), (NO_VIDEO_SHOWN - 0.3, 1.0), (NO_VIDEO_SHOWN, 0.0)]),
            track("localScale", [(0, [0.8, 0.8]), (0.15, [1.05, 1.05]), (0.25, [1.0, 1.0])])],
            "events": [{"time": NO_VIDEO_SHOWN, "function": "DisableShowAdsFailed"}]},
        # The start screen's title: a jittery tremble that never leaves its place.
        "ui/title_tremble": {"length": 0.48, "loop": True, "tracks": [
            track("localRotation", [(0, -1.2), (0.06, 1.0), (0.12, -0.6), (0.18, 1.4), (0.24, -1.0), (0.30, 0.5),
                                    (0.36, -1.4), (0.42, 0.8)], constant=True),
            track("localScale", [(0, [1.0, 1.0]), (0.24, [1.02, 1.02]), (0.48, [1.0, 1.0])])]},
    }


# ---- The start screen's idle loop ------------------------------------------------------------------------

PLANE_GLIDE = 12.0  # seconds for one crossing of the start screen, out of view at both ends


def start_screen_clips():
    # The paper plane drifts in from the left on a slow swell, nose rising on the way up
    # and dipping on the way down, and leaves at the right before it comes round again.
    glide_pos, glide_rot = [], []
    steps = 24
    for i in range(steps + 1):
        t = PLANE_GLIDE * i / steps
        x = -10.5 + 21.0 * i / steps
        phase = 2 * math.pi * 2 * i / steps
        glide_pos.append((t, [x, 0.6 + 0.7 * math.sin(phase)]))
        glide_rot.append((t, 8.0 + 9.0 * math.cos(phase)))
    # The boy breathes and shifts his weight; the cat sits and bobs its head slower.
    boy = [(0.0, "player/greenhatboy/idle_0.svg"), (0.5, "player/greenhatboy/idle_1.svg"),
           (1.0, "player/greenhatboy/idle_0.svg"), (1.5, "player/greenhatboy/idle_1.svg")]
    return {
        "start/plane_glide": {"length": PLANE_GLIDE, "loop": True, "tracks": [
            track("localPosition", glide_pos), track("localRotation", glide_rot)]},
        "start/boy_idle": {"length": 2.0, "loop": True, "tracks": [
            sprite_track(boy),
            track("localScale", [(0, [1.15, 1.15]), (1.0, [1.17, 1.13]), (2.0, [1.15, 1.15])])]},
        "start/cat_idle": {"length": 2.8, "loop": True, "tracks": [
            track("localRotation", [(0, 0.0), (0.7, 4.0), (1.4, 0.0), (2.1, -3.0), (2.8, 0.0)]),
            track("localScale", [(0, [1.0, 1.0]), (1.4, [1.03, 0.97]), (2.8, [1.0, 1.0])])]},
        # The girl waves both arms overhead, rocking a little as she does.
        "start/girl_wave": {"length": 1.2, "loop": True, "tracks": [
            sprite_track([(0.0, "finish/littlegirl_happy_0.svg"), (0.3, "finish/littlegirl_happy_1.svg"),
                          (0.6, "finish/littlegirl_happy_0.svg"), (0.9, "finish/littlegirl_happy_1.svg")]),
            track("localRotation", [(0, -4.0), (0.6, 4.0), (1.2, -4.0)])]},
    }


# ---- Main ----------------------------------------------------------------------------------------------------

def main():
    for sub in ("clips", "controllers"):
        shutil.rmtree(os.path.join(ANIM, sub), ignore_errors=True)

    for name, tune in CHARACTERS.items():
        for clip, data in character_clips(name, tune).items():
            write_clip(f"anim/clips/player/{name}/{clip}.json", data)
        write_controller(f"anim/controllers/player_{name}.json", character_controller(name))

    for group in (plane_clips(), air_clips(), countdown_clips(), finish_clips(), cat_clips(), ui_clips(),
                  start_screen_clips()):
        for rel, data in group.items():
            write_clip(f"anim/clips/{rel}.json", data)
    for group in (finish_controllers(), cat_controllers()):
        for rel, data in group.items():
            write_controller(f"anim/controllers/{rel}.json", data)
    __import__("airborne").main()  # coins and the airborne hazards
    __import__("ground").write(globals())  # the ground hazards: tools/anim/ground.py
    airborne_creatures.write(write_clip, write_controller)
    __import__("ground_creatures").main()  # the ground family's creatures


if __name__ == "__main__":
    main()
