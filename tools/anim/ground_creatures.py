"""The ground family's creatures: clips and controllers of the kid and the
monkey, the girls, the forest dog, the giant, the sun's lights and the blinder.

gen.py calls main() at the end of its own; the helpers are gen.py's. Times are
in seconds; art paths as in assets/art/INDEX.md. The events are what the
creatures' behaviour waits for: FinishShit, Kiss, MoveLeftLeg/MoveRightLeg,
Appear and Disable.
"""
import gen

A = lambda name: (lambda n: f"ground_creatures/{name}_{n}.svg")
CLIPS = "ground_creatures/"

SOIL = 1.2        # a squat, then off again at its end
GIRL_KISS = 2.0   # one kiss a pass, raised as the kiss is blown
FOREST_KISS = 2.4
STEP = 1.2        # one giant step: lift, stamp, stand
STAMP = (0.62, 0.9)  # the stamp area is there while the foot comes down and lands
LIGHTS = (1.6, 1.8, 2.0)  # each light blinks at its own pace: it moves at the end of a blink
BLIND = 1.6


def flip(art, count, frame_time, loop=True):
    keys, length = gen.cycle(art, count, frame_time)
    return {"length": length, "loop": loop, "tracks": [gen.sprite_track(keys)]}


def clips():
    out = {}
    for kind in ("kid", "monkey"):
        out[f"{kind}_stand"] = {"length": 1.0, "loop": True, "tracks": [gen.sprite_track([(0, A(kind + "_walk")(0))])]}
        out[f"{kind}_walk"] = flip(A(kind + "_walk"), 2, 0.18)
        out[f"{kind}_shit"] = {"length": SOIL, "loop": False, "tracks": [
            gen.sprite_track([(0, A(kind + "_shit")(0)), (0.5, A(kind + "_shit")(1))])],
            "events": [{"time": SOIL, "function": "FinishShit"}]}
    for kind, length in (("girl", GIRL_KISS), ("forest_girl", FOREST_KISS)):
        kiss_at = length - 0.6
        out[kind] = {"length": length, "loop": True, "tracks": [
            gen.sprite_track([(0, A(kind)(0)), (kiss_at - 0.25, A(kind)(1)), (kiss_at + 0.35, A(kind)(0))])],
            "events": [{"time": kiss_at, "function": "Kiss"}]}
    out["forest_dog_leap"] = flip(A("forest_dog_leap"), 2, 0.12)
    for side, other in (("Left", "Right"), ("Right", "Left")):
        leg = f"{side}Leg/Leg"
        out[f"giant_{side.lower()}"] = {"length": STEP, "loop": False, "tracks": [
            gen.track("localPosition", [(0, [0.0, 4.5]), (0.45, [0.0, 5.8]), (0.7, [0.0, 4.5]), (STEP, [0.0, 4.5])],
                      path=leg),
            gen.track("active", [(0, False), (STAMP[0], True), (STAMP[1], False)], path=f"{side}Leg/Shock")],
            "events": [{"time": STEP, "function": f"Move{other}Leg"}]}
    for i, length in enumerate(LIGHTS):
        # Faint where it lands, then full: the spot shows before it glares.
        out[f"light_{i + 1}"] = {"length": length, "loop": True, "tracks": [
            gen.sprite_track([(0, A("light")(0)), (length * 0.5, A("light")(1)), (length * 0.75, A("light")(0))]),
            gen.track("colorAlpha", [(0, 0.35), (0.3, 1.0), (length, 1.0)])],
            "events": [{"time": length, "function": "Appear"}]}
    out["blinder"] = {"length": BLIND, "loop": False, "tracks": [
        gen.track("colorAlpha", [(0, 0.0), (0.08, 1.0), (BLIND - 0.6, 1.0), (BLIND, 0.0)])],
        "events": [{"time": BLIND, "function": "Disable"}]}
    return out


def controllers():
    clip = lambda c: gen.clip_path(CLIPS + c + ".json")
    out = {}
    for kind in ("kid", "monkey"):
        out[kind] = {"parameters": {"shitting": False, "moving": False}, "defaultState": "Stand", "states": [
            {"name": "Stand", "clip": clip(kind + "_stand")}, {"name": "Walk", "clip": clip(kind + "_walk")},
            {"name": "Shit", "clip": clip(kind + "_shit")}],
            "transitions": [{"from": "Any", "to": "Shit", "conditions": {"shitting": True}},
                            {"from": "Any", "to": "Walk", "conditions": {"moving": True, "shitting": False}}]}
    out["forest_dog"] = {"defaultState": "Leap", "states": [{"name": "Leap", "clip": clip("forest_dog_leap")}]}
    # Each step's end plays the other leg's state by name; no transitions.
    out["giant"] = {"defaultState": "GiantMoveLeftLeg", "states": [
        {"name": "GiantMoveLeftLeg", "clip": clip("giant_left")},
        {"name": "GiantMoveRightLeg", "clip": clip("giant_right")}]}
    return out


def main():
    for rel, data in clips().items():
        gen.write_clip(f"anim/clips/{CLIPS}{rel}.json", data)
    for rel, data in controllers().items():
        gen.write_controller(f"anim/controllers/{CLIPS}{rel}.json", data)
