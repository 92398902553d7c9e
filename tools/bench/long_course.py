#!/usr/bin/env python3
"""Writes a course 8 times as long as Level1, for stepRatioLong: the ground, the
backdrop, the pits and everything along the course laid out again 7 more times
further right, the finish moved to the far end; the character, the plane and the
UI stay as they are. Every copy is renamed, so each keeps a place of its own.

    long_course.py ASSETS OUT_ASSETS

OUT_ASSETS becomes a copy of ASSETS made of symbolic links, with one new scene,
scenes/Level1Long.json."""
import copy, json, os, sys

COPIES = 8
# Roots whose children stand along the course (a family's hazards have one root each).
GROUPS = {"Backdrop", "Ground", "Cats", "Airborne", "GroundHazards", "Finders"}
# Roots that stand alone on the course.
ALONE = ("Pit",)
FINISH = {"FinishArch", "Finish"}


def shifted(o, dx, k):
    o = copy.deepcopy(o)
    o["name"] = "%s_%d" % (o["name"], k)
    if "position" in o:
        o["position"] = [o["position"][0] + dx, o["position"][1]]
    return o


def xs(o):
    if "position" in o:
        yield o["position"][0]
    for c in o.get("children", []):
        if "position" in c:
            yield c["position"][0]


def main(src, out):
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(src):
        if not os.path.exists(os.path.join(out, name)) and name != "scenes":
            os.symlink(os.path.abspath(os.path.join(src, name)), os.path.join(out, name))
    scenes = os.path.join(out, "scenes")
    os.makedirs(scenes, exist_ok=True)
    for name in os.listdir(os.path.join(src, "scenes")):
        if not os.path.exists(os.path.join(scenes, name)):
            os.symlink(os.path.abspath(os.path.join(src, "scenes", name)), os.path.join(scenes, name))
    level = json.load(open(os.path.join(src, "scenes", "Level1.json"), encoding="utf-8"))
    ground = next(o for o in level["objects"] if o["name"] == "Ground")
    gx = [c["position"][0] for c in ground["children"] if "position" in c]
    length = max(gx) - min(gx) + 4  # one tile on from the last
    objects = []
    for o in level["objects"]:
        if o["name"] in GROUPS:
            o = copy.deepcopy(o)
            base = list(o.get("children", []))
            for k in range(1, COPIES):
                o["children"] += [shifted(c, k * length, k) for c in base]
            objects.append(o)
        elif o["name"].startswith(ALONE) and "position" in o:
            objects.append(o)
            objects += [shifted(o, k * length, k) for k in range(1, COPIES)]
        elif o["name"] in FINISH:
            o = copy.deepcopy(o)
            dx = (COPIES - 1) * length
            if "position" in o:
                o["position"] = [o["position"][0] + dx, o["position"][1]]
            for c in o.get("children", []):
                if "position" in c:
                    c["position"] = [c["position"][0] + dx, c["position"][1]]
            objects.append(o)
        else:
            objects.append(o)
    level["objects"] = objects
    level["comment"] = "Level1 laid out %d times over, written by tools/bench/long_course.py" % COPIES
    with open(os.path.join(scenes, "Level1Long.json"), "w", encoding="utf-8") as f:
        json.dump(level, f, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
