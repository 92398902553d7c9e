"""The ground hazards' clips and controllers: anim/clips/ground_hazards/** and
anim/controllers/ground_hazards/*.json.

gen.py calls write(kit) from its main() with its own namespace (the writers
and track helpers). Art paths are those of tools/art/ground.py. Each hazard
plays one looping (or, for the dog, one-way) state from the moment its
controller lets the animator run.
"""

ART = "ground_hazards/"
CLIPS = "ground_hazards/"

# The mushroom: calm, swelling (the warning), then a puff of gas that hangs a
# while. The first puff comes 1.6 s after it wakes, so the swelling shows for
# more than half a second first.
MASH_SWELL, MASH_PUFF, MASH_GAS_GONE, MASH_LENGTH = 1.0, 1.6, 2.7, 3.2
# The sword: the blade's tip rattles in the slot for 1.2 s, then it stabs up,
# stays, and sinks back. Blade heights are its local y (up: its point 1.3 above
# the ground; down: hidden below it).
SWORD_STAB, SWORD_UP, SWORD_DOWN, SWORD_LENGTH = 1.2, 1.28, 1.95, 2.4
BLADE_UP, BLADE_DOWN, BLADE_PEEK = 0.6, -0.75, -0.35
# The dog barks for three seconds after it wakes, then slinks off.
DOG_BARKING, DOG_GONE = 3.0, 3.6


def clips(k):
    track, sprite_track = k["track"], k["sprite_track"]
    art = lambda name: ART + name + ".svg"
    out = {}

    out["mashroom_puff"] = {"length": MASH_LENGTH, "loop": True, "tracks": [
        sprite_track([(0, art("mashroom_0")), (MASH_SWELL, art("mashroom_1")), (MASH_PUFF, art("mashroom_2")),
                      (MASH_PUFF + 0.8, art("mashroom_0"))]),
        track("active", [(0, False), (MASH_PUFF, True), (MASH_GAS_GONE, False)], path="Gas"),
        track("localScale", [(0, [0.5, 0.5]), (MASH_PUFF, [0.5, 0.5]), (MASH_PUFF + 0.3, [1.0, 1.0]),
                             (MASH_GAS_GONE - 0.2, [1.08, 1.08]), (MASH_GAS_GONE, [0.8, 0.8])], path="Gas"),
        sprite_track([(MASH_PUFF + 0.2 * i, art("gas_%d" % (i % 2))) for i in range(6)], path="Gas")],
        "events": [{"time": MASH_PUFF, "function": "StartSound"}]}

    peek = [(0, [0.0, BLADE_PEEK]), (0.15, [0.0, BLADE_PEEK])]
    t = 0.15
    while t + 0.1 < SWORD_STAB:
        t += 0.1
        peek.append((round(t, 2), [0.0, BLADE_PEEK - (0.06 if len(peek) % 2 else 0.0)]))
    out["sword_stab"] = {"length": SWORD_LENGTH, "loop": True, "tracks": [
        track("localPosition", peek + [(SWORD_STAB, [0.0, BLADE_PEEK]), (SWORD_UP, [0.0, BLADE_UP]),
                                       (SWORD_DOWN - 0.15, [0.0, BLADE_UP]), (SWORD_DOWN, [0.0, BLADE_DOWN])]),
        track("localRotation", [(0, 0.0)] + [(0.15 + 0.1 * i, 5.0 if i % 2 else -5.0) for i in range(10)] +
              [(SWORD_STAB, 0.0)])],
        "events": [{"time": SWORD_STAB, "function": "Stab"}]}

    barks = [(0, art("dog_awake"))] + [(0.25 + 0.2 * i, art("dog_bark_%d" % (i % 2)))
                                       for i in range(int((DOG_BARKING - 0.25) / 0.2))]
    out["dog_bark"] = {"length": DOG_GONE, "loop": False, "tracks": [
        sprite_track(barks + [(DOG_BARKING, art("dog_awake"))]),
        track("colorAlpha", [(0, 1.0), (DOG_BARKING, 1.0), (DOG_GONE, 0.0)])],
        "events": [{"time": DOG_GONE, "function": "Disappear"}]}

    out["ballplayer_juggle"] = {"length": 1.0, "loop": True, "tracks": [
        sprite_track([(0, art("ballplayer_1")), (0.15, art("ballplayer_0"))]),
        track("localPosition", [(0, [0.36, 0.62]), (0.12, [0.38, 1.05]), (0.3, [0.4, 1.5]), (0.5, [0.4, 1.62]),
                                (0.7, [0.39, 1.5]), (0.88, [0.37, 1.05]), (1.0, [0.36, 0.62])], path="Ball"),
        track("localRotation", [(0, 0.0), (1.0, -360.0)], path="Ball")],
        "events": [{"time": 0.02, "function": "SoundWave"}]}

    out["sandworm_rear"] = {"length": 0.8, "loop": True, "tracks": [
        sprite_track([(0, art("sandworm_rear_0")), (0.4, art("sandworm_rear_1"))])],
        "events": [{"time": 0.02, "function": "Sound"}]}
    return out


def controllers(k):
    clip_path = k["clip_path"]
    one = lambda state, clip: {"defaultState": state,
                               "states": [{"name": state, "clip": clip_path(CLIPS + clip + ".json")}]}
    return {"mashroom": one("Puff", "mashroom_puff"), "sword": one("Stab", "sword_stab"),
            "dog": one("Bark", "dog_bark"), "ballplayer": one("Juggle", "ballplayer_juggle"),
            "sandworm": one("Rear", "sandworm_rear")}


def write(k):
    for rel, data in clips(k).items():
        k["write_clip"]("anim/clips/" + CLIPS + rel + ".json", data)
    for rel, data in controllers(k).items():
        k["write_controller"]("anim/controllers/ground_hazards/" + rel + ".json", data)
