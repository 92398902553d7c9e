"""The coins' and airborne hazards' clips, and the coin bomb's controller.

gen.py calls main() at the end of its own; the helpers are gen.py's. Times
are in seconds; art paths as in assets/art/INDEX.md.
"""
import gen

SPARKLE = 0.6     # the sparkle where a coin was taken, then it hides itself
BURST = 0.6       # the coin bomb's explosion; it is removed at the end (its sound is 0.5 s)


def flip(art, count, frame_time, order=None):
    keys, length = gen.cycle(art, count, frame_time, order)
    return {"length": length, "loop": True, "tracks": [gen.sprite_track(keys)]}


def clips():
    a = lambda name: (lambda n: f"airborne/{name}_{n}.svg")
    out = {}
    # The coin turns; taken, it leaves a twinkling "+1" that rises and fades.
    out["coin_spin"] = flip(a("coin"), 4, 0.1)
    out["coin_sparkle"] = {"length": SPARKLE, "loop": False, "tracks": [
        gen.sprite_track([(i * 0.1, a("coin_sparkle")(i % 2)) for i in range(6)]),
        gen.track("localScale", [(0, [0.4, 0.4]), (0.12, [1.2, 1.2]), (0.25, [1.0, 1.0])]),
        gen.track("localPosition", [(0, [0.0, 0.0]), (SPARKLE, [0.0, 0.6])]),
        gen.track("colorAlpha", [(0, 1.0), (0.3, 1.0), (SPARKLE, 0.0)]),
        gen.track("active", [(0, True), (SPARKLE, False)])]}

    # The bomb's fuse fizzes until something sets it off; then flash, fire and
    # smoke, and the last frame removes the bomb.
    out["coin_bomb_fizz"] = flip(a("coin_bomb"), 2, 0.08)
    out["coin_bomb_burst"] = {"length": BURST, "loop": False, "tracks": [
        gen.sprite_track([(0, a("coin_bomb_burst")(0)), (0.08, a("coin_bomb_burst")(1)),
                          (0.28, a("coin_bomb_burst")(2))])],
        "events": [{"time": BURST, "function": "Disappear"}]}

    out["fan_spin"] = flip(a("fan"), 3, 0.05)
    out["fan_wind"] = flip(a("fan_wind"), 3, 0.12)
    out["web_sway"] = flip(a("web"), 2, 0.6)
    out["wave_roll"] = flip(a("wave"), 3, 0.18, [0, 1, 2, 1])
    # Wings up, level, down, level: a quick beat.
    out["bird_flap"] = flip(a("bird"), 3, 0.08, [0, 1, 2, 1])
    # Bees buzz at two slightly different rates, so the swarm never beats in step.
    out["insect_buzz"] = flip(a("insect"), 2, 0.04)
    out["insect_buzz_slow"] = flip(a("insect"), 2, 0.05)
    # The haze the swarm moves in breathes and turns a little.
    out["swarm_haze"] = {"length": 1.2, "loop": True, "tracks": [
        gen.track("localScale", [(0, [1.0, 1.0]), (0.6, [1.08, 0.94]), (1.2, [1.0, 1.0])]),
        gen.track("localRotation", [(0, -3.0), (0.6, 3.0), (1.2, -3.0)])]}

    return out


def controllers():
    c = lambda name: gen.clip_path(f"airborne/{name}.json")
    return {"coin_bomb": {"parameters": {"exploding": False}, "defaultState": "Fizz", "states": [
        {"name": "Fizz", "clip": c("coin_bomb_fizz")},
        {"name": "Explode", "clip": c("coin_bomb_burst")}],
        "transitions": [{"from": "Any", "to": "Explode", "conditions": {"exploding": True}}]}}


def main():
    for rel, data in clips().items():
        gen.write_clip(f"anim/clips/airborne/{rel}.json", data)
    for rel, data in controllers().items():
        gen.write_controller(f"anim/controllers/{rel}.json", data)
