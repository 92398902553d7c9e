"""Clips and controllers of the airborne creatures: the UFO (waking, appearing,
firing) and its beam and marker, the witch's ride, the fly-mouse's flight,
the hand's throw, the bomb's fizz and burst, and the apple's fall.

gen.py calls write() with its two writers; every path is under assets/."""

CLIPS = "anim/clips/airborne_creatures/"
ART = "airborne_creatures/"


def track(prop, keys, path="", constant=False):
    t = {}
    if path:
        t["path"] = path
    t["property"] = prop
    if constant:
        t["interpolation"] = "constant"
    t["keys"] = keys
    return t


def flip(frames, frame_time, length):
    """Sprite keys cycling through `frames` until `length`."""
    keys, t, i = [], 0.0, 0
    while t < length - 1e-6:
        keys.append((round(t, 4), ART + frames[i % len(frames)]))
        t += frame_time
        i += 1
    return keys


# ---- The UFO ----------------------------------------------------------------------------

# From the UFO's appearance to its beam: long enough to see it coming.
UFO_WARN = 1.2


def ufo_clips():
    saucer = ["ufo_0.svg", "ufo_1.svg"]
    wobble = [(0, [0.0, 0.0]), (0.3, [0.0, 0.08]), (0.6, [0.0, 0.0]), (0.9, [0.0, -0.06]), (1.2, [0.0, 0.0])]
    return {
        # Woken under the character: it hums, wobbles and fires.
        "ufo_wake": {"length": UFO_WARN, "tracks": [
            track("sprite", flip(saucer, 0.15, UFO_WARN), "Saucer"),
            track("localPosition", wobble, "Saucer"),
            track("colorAlpha", [(0, 1.0)], "Saucer"),
            track("localScale", [(0, [1.0, 1.0])], "Saucer")],
            "events": [{"time": UFO_WARN, "function": "Lasing"}]},
        # Somewhere new: it flickers in, pops to size, and fires.
        "ufo_appear": {"length": UFO_WARN, "tracks": [
            track("sprite", flip(saucer, 0.1, UFO_WARN), "Saucer"),
            track("colorAlpha", [(0, 0.0), (0.1, 0.8), (0.15, 0.2), (0.25, 1.0)], "Saucer"),
            track("localScale", [(0, [0.3, 0.3]), (0.3, [1.15, 1.15]), (0.45, [0.95, 0.95]), (0.55, [1.0, 1.0])],
                  "Saucer"),
            track("localPosition", wobble, "Saucer")],
            "events": [{"time": UFO_WARN, "function": "Lasing"}]},
        # Firing: the lights race while the beam is out.
        "ufo_lase": {"length": 0.4, "loop": True, "tracks": [
            track("sprite", flip(saucer, 0.05, 0.4), "Saucer"),
            track("localPosition", [(0, [0.0, 0.0]), (0.2, [0.0, 0.04]), (0.4, [0.0, 0.0])], "Saucer"),
            track("colorAlpha", [(0, 1.0)], "Saucer"),
            track("localScale", [(0, [1.0, 1.0])], "Saucer")]},
        "ufo_beam": {"length": 0.2, "loop": True, "tracks": [
            track("sprite", flip(["ufo_beam_0.svg", "ufo_beam_1.svg"], 0.1, 0.2))]},
        "ufo_marker": {"length": 0.6, "loop": True, "tracks": [
            track("localScale", [(0, [1.0, 1.0]), (0.3, [1.18, 1.18]), (0.6, [1.0, 1.0])]),
            track("colorAlpha", [(0, 1.0), (0.3, 0.7), (0.6, 1.0)])]},
    }


def ufo_controller():
    return {"defaultState": "UFOWake", "states": [
        {"name": "UFOWake", "clip": CLIPS + "ufo_wake.json"},
        {"name": "UFOAppear", "clip": CLIPS + "ufo_appear.json"},
        {"name": "UFOLase", "clip": CLIPS + "ufo_lase.json"}]}


# ---- The witch ----------------------------------------------------------------------------

def witch_clips():
    return {"witch_ride": {"length": 0.6, "loop": True, "tracks": [
        track("sprite", flip(["witch_0.svg", "witch_1.svg"], 0.15, 0.6), "Figure"),
        track("localPosition", [(0, [0.0, 0.0]), (0.3, [0.0, 0.1]), (0.6, [0.0, 0.0])], "Figure"),
        track("localRotation", [(0, -2.0), (0.3, 2.0), (0.6, -2.0)], "Figure")]}}


# ---- The fly-mouse ------------------------------------------------------------------------

# The flight around the spot the level puts it, (time, offset), in world units.
# It swoops far back and down towards the character, where the plane flies,
# carries the plane forward, loops, and leaves up and to the right. Every point where
# it may let go lies between 3 units behind the spot and 1.2 ahead, at most 2.6
# below it and half a unit above: on screen wherever the character is, from
# the point where the fly-mouse woke (10 units before it) to 1.5 past it.
FLIGHT = [(0.0, (0, 0)), (0.8, (-3.5, -1.8)), (1.6, (-7, -3.0)), (2.4, (-6, -1.5)), (3.2, (-3, 0.2)),
          (4.0, (-1.5, -1.2)), (4.8, (-0.5, -2.6)), (5.6, (0.6, -2.0)), (6.4, (1.2, -1.0)), (7.0, (1.0, 0.4)),
          (8.0, (5, 3.5)), (9.0, (11, 7.5))]
FLIGHT_LENGTH = 9.0
RELEASE_CHANCES = [3.2, 4.0, 5.6, 6.4]
LET_GO = 7.0
TURN = 4.4  # from here on it flies to the right


def flymouse_clips():
    events = [{"time": 0, "function": "Sound"}]
    events += [{"time": t, "function": "RandomThrowPlane"} for t in RELEASE_CHANCES]
    events += [{"time": 4.8, "function": "Sound"}, {"time": LET_GO, "function": "ThrowPlane"},
               {"time": FLIGHT_LENGTH, "function": "Disable"}]
    events.sort(key=lambda e: e["time"])
    return {"flymouse_flight": {"length": FLIGHT_LENGTH, "tracks": [
        track("localPosition", [(t, [float(x), float(y)]) for t, (x, y) in FLIGHT]),
        track("localScale", [(0, [1.0, 1.0]), (TURN, [-1.0, 1.0])], constant=True),
        track("sprite", flip(["flymouse_0.svg", "flymouse_1.svg", "flymouse_2.svg", "flymouse_1.svg"], 0.07,
                             FLIGHT_LENGTH), "Figure")],
        "events": events}}


# ---- The hand and its bombs ---------------------------------------------------------------

THROW_AT = 0.45


def hand_clips():
    return {
        "hand_ready": {"length": 0.4, "tracks": [track("sprite", [(0, ART + "hand_0.svg")], "Figure")],
                       "events": [{"time": 0.4, "function": "CallThrow"}]},
        "hand_empty": {"length": 1.2, "loop": True, "tracks": [
            track("sprite", [(0, ART + "hand_0.svg")], "Figure"),
            track("localRotation", [(0, 0.0), (0.6, 3.0), (1.2, 0.0)], "Figure"),
            track("localPosition", [(0, [0.0, 0.0]), (0.6, [0.0, 0.06]), (1.2, [0.0, 0.0])], "Figure")]},
        "hand_throw": {"length": 0.9, "tracks": [
            track("sprite", [(0, ART + "hand_1.svg"), (THROW_AT, ART + "hand_2.svg"), (0.75, ART + "hand_0.svg")],
                  "Figure"),
            track("localRotation", [(0, 0.0), (0.35, 6.0), (THROW_AT, -8.0), (0.9, 0.0)], "Figure"),
            track("localPosition", [(0, [0.0, 0.0])], "Figure")],
            "events": [{"time": THROW_AT, "function": "BombFly"}, {"time": 0.9, "function": "CallThrow"}]},
    }


def hand_controller():
    return {"defaultState": "HandReady", "states": [
        {"name": "HandReady", "clip": CLIPS + "hand_ready.json"},
        {"name": "Empty", "clip": CLIPS + "hand_empty.json"},
        {"name": "HandThrow", "clip": CLIPS + "hand_throw.json"}]}


BURST = 0.6


def bomb_clips():
    return {
        "bomb_fizz": {"length": 0.16, "loop": True, "tracks": [
            track("sprite", flip(["bomb_0.svg", "bomb_1.svg"], 0.08, 0.16)),
            track("active", [(0, False)], "Explosion")]},
        "bomb_explode": {"length": BURST, "tracks": [
            track("sprite", [(0, "")]),
            track("active", [(0, True)], "Explosion"),
            track("sprite", [(0, ART + "explosion_0.svg"), (0.08, ART + "explosion_1.svg"),
                             (0.35, ART + "explosion_2.svg")], "Explosion"),
            track("localScale", [(0, [0.6, 0.6]), (0.1, [1.05, 1.05]), (0.35, [1.0, 1.0]), (BURST, [1.1, 1.1])],
                  "Explosion"),
            track("colorAlpha", [(0, 1.0), (0.4, 1.0), (BURST, 0.3)], "Explosion")],
            "events": [{"time": BURST, "function": "ResetBomb"}]},
    }


def bomb_controller():
    return {"defaultState": "BombFizz", "states": [
        {"name": "BombFizz", "clip": CLIPS + "bomb_fizz.json"},
        {"name": "BombExplode", "clip": CLIPS + "bomb_explode.json"}]}


# ---- The apples ----------------------------------------------------------------------------

# The apple shakes on its branch (the warning), falls 3.7 units to the ground,
# squashes, and grows back on the branch before the next fall.
SHAKE = 1.2
DROP = 3.7
FALL = 0.5


def apple_clips():
    shake = []
    for i in range(12):
        shake.append((round(i * 0.1, 3), [0.0 if i % 2 == 0 else (0.03 if i % 4 == 1 else -0.03), 0.0]))
    fall = [(round(SHAKE + FALL * k / 5, 3), [0.0, round(-DROP * (k / 5) ** 2, 3)]) for k in range(1, 6)]
    land = SHAKE + FALL
    pos = shake + [(SHAKE, [0.0, 0.0])] + fall + [(land + 0.15, [0.0, -DROP]), (land + 0.2, [0.0, 0.0])]
    rot = [(round(i * 0.1, 3), (0.0 if i % 2 == 0 else (14.0 if i % 4 == 1 else -14.0))) for i in range(12)]
    rot += [(SHAKE, 0.0), (land, 40.0), (land + 0.2, 0.0)]
    end = land + 0.8
    return {"apple_fall": {"length": end, "tracks": [
        track("localPosition", pos),
        track("localRotation", rot),
        track("localScale", [(0, [1.0, 1.0]), (land - 0.02, [1.0, 1.0]), (land + 0.05, [1.35, 0.6]),
                             (land + 0.15, [1.35, 0.6]), (land + 0.2, [0.4, 0.4]), (end, [1.0, 1.0])]),
        track("colorAlpha", [(0, 1.0), (land + 0.15, 1.0), (land + 0.2, 0.0), (end, 1.0)])],
        "events": [{"time": land - 0.25, "function": "Sound"}, {"time": end, "function": "Reset"}]}}


def write(write_clip, write_controller):
    for group in (ufo_clips(), witch_clips(), flymouse_clips(), hand_clips(), bomb_clips(), apple_clips()):
        for name, data in group.items():
            write_clip(CLIPS + name + ".json", data)
    controllers = {
        "ufo": ufo_controller(),
        "witch": {"defaultState": "WitchRide", "states": [{"name": "WitchRide", "clip": CLIPS + "witch_ride.json"}]},
        "flymouse": {"defaultState": "FlyMouseFlight",
                     "states": [{"name": "FlyMouseFlight", "clip": CLIPS + "flymouse_flight.json"}]},
        "hand": hand_controller(),
        "bomb": bomb_controller(),
        "apple": {"defaultState": "AppleFall", "states": [{"name": "AppleFall", "clip": CLIPS + "apple_fall.json"}]},
    }
    for name, data in controllers.items():
        write_controller("anim/controllers/airborne_creatures/" + name + ".json", data)
