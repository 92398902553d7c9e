#!/usr/bin/env python3
"""Writes assets/scenes/Level1.json and Level2.json: the courses are laid out here
(ground tiles, backdrops, the characters, the finish, the UI), so edit this and run
it, rather than the JSON. The measures come from assets/tuning.json, which the game's
prefabs read too; what stands along the course comes from one file per family under
assets/placements/ (pits_cats.json, airborne.json, ground.json, finders.json):

    {"comment": "...", "Level1": [{"name": "Bird1", "prefab": "Bird", "x": 40.0, "height": 2.0,
                                   ...other scene-object members, passed through}], "Level2": [...]}

"height" is above the level's ground line (0 when left out); an entry may carry a
"comment". A family's objects go under a root object named after it ("Airborne",
"GroundHazards", "Finders"); pits and cats keep their own layout (pits on their own, on the
tile line, cats in "Cats"). A fault in a file stops the run, naming the file and the
entry, and nothing is written."""
import json, os, sys

ROOT = os.environ.get("WL_ROOT", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

def r(v):  # round for tidy JSON
    return round(v, 3)

def pos(x, y):
    return [r(x), r(y)]

class Fault(Exception):
    pass

def fail(file, where, what):
    raise Fault("%s: %s%s" % (file, where + ": " if where else "", what))

def read_json(rel):
    path = os.path.join(ASSETS, rel)
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except OSError as e:
        fail(rel, "", "cannot be read: %s" % e.strerror)
    except ValueError as e:
        fail(rel, "", "not valid JSON: %s" % e)

# ---- Tuning ------------------------------------------------------------------
TUNING_FILE = "tuning.json"

def tuned(doc, path):
    """The number at the dotted `path` of the tuning file (the game checks the whole file)."""
    v = doc
    for i, key in enumerate(path.split(".")):
        if not isinstance(v, dict) or key not in v:
            fail(TUNING_FILE, ".".join(path.split(".")[:i + 1]), "missing")
        v = v[key]
    return v

def number(doc, path):
    v = tuned(doc, path)
    if isinstance(v, bool) or not isinstance(v, (int, float)):
        fail(TUNING_FILE, path, "expected a number")
    return v

TUNING = None

def tuning():
    global TUNING
    if TUNING is None:
        TUNING = read_json(TUNING_FILE)
    return TUNING

def ground_line(n):
    return number(tuning(), "levels.ground.Level%d" % n)

def characters():
    """(stored name, scene object name, controller type) of the five, in the chooser's order."""
    table = tuned(tuning(), "characters.table")
    out = []
    for i, c in enumerate(table):
        for k in ("name", "object", "component"):
            if not isinstance(c, dict) or not isinstance(c.get(k), str):
                fail(TUNING_FILE, "characters.table[%d].%s" % (i, k), "expected a name")
        out.append((c["name"], c["object"], c["component"]))
    return out

# The nurse's puff does not push the plane away; the others' do.
NURSE_AIR = {"WhiteNurse"}
# What a cat cries for in its speech bubble when the character takes it along.
CALL_MAMA = "妈妈！"

# ---- Placements ----------------------------------------------------------------
PLACEMENTS = "placements"
# Each family's file and the root its objects go under (None: a layout of its own).
FAMILIES = [("pits_cats.json", None), ("airborne.json", "Airborne"), ("ground.json", "GroundHazards"),
            ("finders.json", "Finders")]
LEVEL_KEYS = ("Level1", "Level2")
# What an entry may carry besides its placement: the scene object's own members.
PASSED_THROUGH = {"tag", "layer", "active", "rotation", "scale", "components", "children"}
PIT_PREFABS = {"Pit1", "Pit2"}
CAT_PREFABS = {"Cat": "CatsController", "EvilCat": "CatsController", "Fly": "FlysController"}

def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)

def read_placements(file):
    """{level key: [entry, ...]} of one family's file, every entry checked."""
    rel = os.path.join(PLACEMENTS, file)
    doc = read_json(rel)
    if not isinstance(doc, dict):
        fail(rel, "", "expected an object with \"Level1\" and \"Level2\"")
    out = {}
    for key, entries in doc.items():
        if key == "comment":
            continue
        if key not in LEVEL_KEYS:
            fail(rel, key, "unknown level key (expected %s)" % " or ".join(LEVEL_KEYS))
        if not isinstance(entries, list):
            fail(rel, key, "expected a list of placements")
        seen = {}
        for i, e in enumerate(entries):
            where = "%s[%d]" % (key, i)
            if not isinstance(e, dict):
                fail(rel, where, "expected an object")
            if isinstance(e.get("name"), str) and e["name"]:
                where += ' "%s"' % e["name"]
            for k in ("name", "prefab"):
                if k not in e:
                    fail(rel, where + "." + k, "missing")
                if not isinstance(e[k], str) or not e[k]:
                    fail(rel, where + "." + k, "expected a non-empty string")
            if "x" not in e:
                fail(rel, where + ".x", "missing")
            if not is_number(e["x"]):
                fail(rel, where + ".x", "expected a number")
            if "height" in e and not is_number(e["height"]):
                fail(rel, where + ".height", "expected a number")
            for k in e:
                if k not in ("name", "prefab", "x", "height", "comment") and k not in PASSED_THROUGH:
                    fail(rel, where + "." + k, "unknown member (the position comes from x and height)"
                         if k == "position" else "unknown member")
            if e["name"] in seen:
                fail(rel, where + ".name", "repeats %s[%d] in this level" % (key, seen[e["name"]]))
            seen[e["name"]] = i
        out[key] = entries
    return out

def placed(e, ground, y=None):
    """The scene object of one placement: its members, then the ones passed through."""
    o = {"name": e["name"], "prefab": e["prefab"],
         "position": pos(e["x"], ground + e.get("height", 0) if y is None else y)}
    for k, v in e.items():
        if k in PASSED_THROUGH:
            o[k] = v
    return o

def pits_and_cats(entries, n, rel, start_x, end_x):
    """The level's pits (x in order) and its cats (in file order), with each prefab checked."""
    pits, cats = [], []
    for i, e in enumerate(entries):
        where = 'Level%d[%d] "%s"' % (n, i, e["name"])
        if e["prefab"] in PIT_PREFABS:
            if "height" in e:
                fail(rel, where + ".height", "a pit is cut into the ground: it takes the tiles' height, give none")
            pits.append((where, dict(e, x=float(e["x"]))))
        elif e["prefab"] in CAT_PREFABS:
            cats.append(e)
        else:
            fail(rel, where + ".prefab", 'expected a pit (%s) or a cat (%s), got "%s"' %
                 (", ".join(sorted(PIT_PREFABS)), ", ".join(sorted(CAT_PREFABS)), e["prefab"]))
    # Ground strips: tiles of 4 from the strip start; a pit (2 wide) between strips.
    strips = []
    s = start_x
    for where, e in pits:
        p = e["x"]
        k = (p - 1 - s) / 4
        if k < 1 or k != int(k):
            fail(rel, where + ".x", "expected %g plus a whole number (1 or more) of 4-unit tiles: "
                 "a pit lies one unit past the tiles of the strip before it" % (s + 1))
        strips.append((s, p - 1, int(k)))
        s = p + 1
    k = int((end_x - s) // 4)
    if k < 1:
        fail(rel, pits[-1][0] + ".x", "leaves no room for a tile before the course ends at x %g" % end_x)
    strips.append((s, s + 4 * k, k))
    return strips, [e for _, e in pits], cats

def layout_exists(rel):
    return os.path.exists(os.path.join(ASSETS, rel))

def level(n, families):
    key = "Level%d" % n
    ground = ground_line(n)
    tile_y = ground - number(tuning(), "levels.surfaceAbovePivot")
    feet_below = number(tuning(), "levels.feetBelow")
    cam_ahead = number(tuning(), "levels.camera.ahead")
    cam_above = number(tuning(), "levels.camera.above")
    finish_x = number(tuning(), "finishX")
    start_x = -20.0
    end_x = 332.0
    pits_file = os.path.join(PLACEMENTS, FAMILIES[0][0])
    strips, pits, cats = pits_and_cats(families[FAMILIES[0][0]].get(key, []), n, pits_file, start_x, end_x)

    objs = []
    # ---- Sounds ------------------------------------------------------------
    music = "music_level1" if n == 1 else "music_level2"
    sounds = [("JumpSound", "jump"), ("BlowSound", "blow"), ("DeadSound", "dead"), ("OhYeahSound", "ohyeah"),
              ("EatShitSound", "eatshit"), ("AhSound", "ah"), ("FinishMusic", "music_finish"),
              ("CountSound", "countdown_tick"), ("GoSound", "countdown_go"), ("DropSound", "drop"),
              ("CallMamaSound", "cat_meow"), ("MercySound", "mercy"), ("ShoeDeadSound", "dead"),
              ("ShoeHitSound", "shoe_hit")]
    snd_children = [{"name": "MainMusic", "components": [
        {"type": "AudioSource", "clip": music, "loop": True, "playOnAwake": True, "volume": 0.6}]}]
    for name, clip in sounds:
        snd_children.append({"name": name, "components": [{"type": "AudioSource", "clip": clip}]})
    objs.append({"name": "Sounds", "children": snd_children})

    # ---- Backdrops ---------------------------------------------------------
    # The ground line lies two units above the bottom of the view, so the pits
    # ahead show above the power bar.
    stand_y = ground + feet_below
    main_cam_y = stand_y + cam_above
    clouds_y = 0.4 * main_cam_y
    build_y = 0.7 * main_cam_y
    back = []
    for k in range(-1, 6):
        back.append({"name": "Sky%d" % k, "prefab": "Sky%d" % n, "position": pos(24 * k, clouds_y)})
        back.append({"name": "Clouds%d" % k, "prefab": "Clouds%d" % n, "position": pos(24 * k, clouds_y + 2.3)})
    for k in range(-1, 10):
        # The skyline's bottom edge sits a little under the ground line as the
        # buildings camera sees it, so no gap shows above the grass.
        back.append({"name": "Buildings%d" % k, "prefab": "Buildings%d" % n,
                     "position": pos(24 * k, build_y + (ground - main_cam_y) + 3.5 - 0.25)})
    objs.append({"name": "Backdrop", "children": back})

    # ---- Ground --------------------------------------------------------------
    g_children = []
    for i, (a, b, k) in enumerate(strips):
        lo = a if i == 0 else a - 0.3
        hi = b if i == len(strips) - 1 else b + 0.3
        g_children.append({"name": "Strip%d" % i, "layer": "Ground", "position": pos((lo + hi) / 2, ground - 1),
                           "components": [{"type": "BoxCollider", "size": [r(hi - lo), 2]}]})
    ti = 0
    for (a, b, k) in strips:
        for j in range(k):
            g_children.append({"name": "Tile%d" % ti, "prefab": "Ground%dTile" % n, "position": pos(a + 4 * j + 2, tile_y)})
            ti += 1
    # Soil under the ground and the pits, for when the view sinks with a
    # character fallen into a pit: tiles turned upside down, their grass out of sight.
    x = start_x
    fi = 0
    while x < end_x:
        g_children.append({"name": "Soil%d" % fi, "prefab": "Ground%dSoil" % n, "position": pos(x + 2, tile_y - 2)})
        x += 4
        fi += 1
    # A second row under the first, where a level's view reaches below one tile.
    objs.append({"name": "Ground", "prefab": "StaticGround", "children": g_children})
    # Behind the start: the course has no way back.
    objs.append({"name": "StartWall", "prefab": "Wall", "position": pos(start_x + 6, ground + 4),
                 "components": [{"type": "BoxCollider", "size": [1, 10]}]})

    for e in pits:
        o = placed(e, ground, y=tile_y)
        o.setdefault("components", [{"type": "PitController", "plane": "Plane", "dropSound": "Sounds/DropSound"}])
        objs.append(o)

    objs.append({"name": "SurfaceChecker", "components": [{"type": "SurfaceChecker", "whatIsSurface": ["Ground", "RoadBlock"]}]})

    # ---- Plane ---------------------------------------------------------------
    objs.append({"name": "Plane", "prefab": "Plane", "position": pos(0.2, ground + 3.9),
                 "components": [{"type": "PlaneController", "ground": "Ground", "windforceText": WIND_TEXT,
                                 "cats": "Cats", "groundPositionY": ground}]})

    # ---- Cats, in the order the character meets them ---------------------------
    cat_objs = []
    for e in cats:
        o = placed(e, ground)
        o.setdefault("components", [{"type": CAT_PREFABS[e["prefab"]], "plane": "Plane",
                                     "callMamaSound": "Sounds/CallMamaSound", "mercySound": "Sounds/MercySound",
                                     "mainMusic": "Sounds/MainMusic"}])
        o.setdefault("children", [{"name": "CallMama", "children": [
            {"name": "Text", "components": [{"type": "WorldText", "text": CALL_MAMA}]}]}])
        cat_objs.append(o)
    objs.append({"name": "Cats", "children": cat_objs})

    # ---- The other families, each under its own root -------------------------------
    for file, root in FAMILIES[1:]:
        entries = families[file].get(key, [])
        if entries:
            objs.append({"name": root, "children": [placed(e, ground) for e in entries]})

    # ---- The five characters ---------------------------------------------------
    chars = []
    for i, (kind, object_name, ctype) in enumerate(characters()):
        air = "NurseAirController" if kind in NURSE_AIR else "AirController"
        o = {"name": object_name, "prefab": kind, "position": pos(0, stand_y),
             "active": i == 0,
             "components": [{"type": ctype, "surfaceChecker": "SurfaceChecker", "rebirthConfirm": "RebirthConfirm",
                             "hud": "HUDCanvas", "jumpButton": JUMP, "blowButton": BLOW, "plane": "Plane",
                             "jumpSound": "Sounds/JumpSound", "blowSound": "Sounds/BlowSound",
                             "deadSound": "Sounds/DeadSound", "ohYeahSound": "Sounds/OhYeahSound",
                             "eatShitSound": "Sounds/EatShitSound", "ahSound": "Sounds/AhSound",
                             "distanceText": DIST, "scoreText": SCORE, "mainMusic": "Sounds/MainMusic",
                             "finishMusic": "Sounds/FinishMusic", "didNotPlayButton": PAUSE_BUTTON}],
             "children": [{"name": "Air", "components": [{"type": air, "plane": "Plane"}]}]}
        if n == 2:
            # Level2Corrector lowers the main camera by 0.966 when the level starts.
            o["children"].insert(0, {"name": "MainCamera", "position": [cam_ahead, r(cam_above + 0.966)]})
        chars.append(o)
    objs.append({"name": "Players", "components": [{"type": "PlayerChooser"}, {"type": "ParallaxController"},
                                                    {"type": "Level2Corrector"}], "children": chars})

    # ---- Finish -----------------------------------------------------------------
    arch_y = ground + 1.7
    # The girl stands on the arch's banner, right of its middle and short of the right-hand
    # pennant so she hides neither; up there the plane, simulated only above y -2, still
    # reaches her. Her shoe leaves from her right hand, where its throw lands on a character
    # waiting at the finish line.
    girl_x, girl_y = finish_x + 0.75, ground + 3.5
    shoe_x = finish_x + 1.1
    objs.append({"name": "FinishArch", "prefab": "FinishArch", "position": pos(finish_x + 0.2, arch_y)})
    objs.append({"name": "Finish", "components": [
        {"type": "FinishHandler", "plane": "Plane", "littleGirl": "Finish/LittleGirl",
         "letter": "Finish/LittleGirl/Letter", "evilLetter": "Finish/LittleGirl/EvilLetter",
         "finishScreen": "FinishScreen", "shoe": "Finish/Shoe"}],
        "children": [
            {"name": "LittleGirl", "prefab": "LittleGirl", "position": pos(girl_x, girl_y), "active": False},
            {"name": "Shoe", "prefab": "Shoe", "position": pos(shoe_x, girl_y - 0.05),
             "components": [{"type": "ShoeContorller", "almostWin": "AlmostWin", "deadSound": "Sounds/ShoeDeadSound",
                             "hitSound": "Sounds/ShoeHitSound"}]}]})

    # ---- UI -----------------------------------------------------------------------
    objs += ui_objects(n)
    return {"comment": COMMENT[n], "objects": objs}

WIND_TEXT = "Windforce"
JUMP, BLOW, DIST, SCORE, PAUSE_BUTTON = "Jump", "Blow", "Distance", "Score", "PauseButton"
COMMENT = {1: "The first level: a sunny town, from the start at x 0 to the finish at x 300; seven pits, four cats.",
           2: "The second level: an autumn town at dusk, ground line -5; eight pits, four cats."}

def rt(anchor, pos_, size, pivot=None):
    c = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": pivot or anchor,
         "anchoredPosition": pos_, "sizeDelta": size}
    return c

def text(t, size, color="#ffffff", align="MiddleCenter"):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}

def ui_objects(n):
    out = []
    # Control panel
    if layout_exists("ui/level/ControlPanel.json"):
        out.append({"name": "HUDCanvas", "layout": "ui/level/ControlPanel.json",
                    "components": [{"type": "HUDCanvasController", "plane": "Plane", "powerBar": "PowerBar"}]})
    else:
        out.append({"name": "HUDCanvas", "components": [{"type": "Canvas", "sortingOrder": 0},
                                                        {"type": "HUDCanvasController", "plane": "Plane", "powerBar": "PowerBar"}],
                    "children": [
                        {"name": "Jump", "components": [rt([1, 0], [-40, 40], [150, 150]), {"type": "Image", "sprite": "ui/btn_jump.svg"},
                                                        {"type": "Button"},
                                                        {"type": "EventTrigger", "onPointerDown": ["HUDCanvas.OnJumpButtonPress"],
                                                         "onPointerUp": ["HUDCanvas.OnJumpButtonRelease"]},
                                                        {"type": "KeyBinding", "keys": ["Space", "W", "Up", "GamepadA"], "action": "jump"}]},
                        {"name": "Blow", "components": [rt([1, 0], [-210, 40], [150, 150]), {"type": "Image", "sprite": "ui/btn_blow.svg"},
                                                        {"type": "Button"},
                                                        {"type": "EventTrigger", "onPointerDown": ["HUDCanvas.OnBlowButtonPress"],
                                                         "onPointerUp": ["HUDCanvas.OnBlowButtonRelease"]},
                                                        {"type": "KeyBinding", "keys": ["J", "Return", "GamepadX", "GamepadB"], "action": "blow"}]},
                        {"name": "PowerFrame", "components": [rt([0, 0], [40, 40], [440, 60]), {"type": "Image", "sprite": "ui/powerbar_frame.svg", "raycastTarget": False}],
                         "children": [{"name": "PowerBar", "components": [rt([0, 0], [14, 14], [412, 32]),
                                                                          {"type": "Image", "sprite": "ui/powerbar_fill.svg", "fillAmount": 0, "raycastTarget": False}]}]},
                        {"name": "Distance", "components": [rt([0, 1], [30, -20], [300, 50]), text("路程：0", 32, "#ffffff", "MiddleLeft"),
                                                            {"type": "Shadow", "effectColor": "#00000080", "effectDistance": [2, -2]}]},
                        {"name": "Score", "components": [rt([0, 1], [30, -70], [300, 50]), text("分数：0", 32, "#ffffff", "MiddleLeft"),
                                                         {"type": "Shadow", "effectColor": "#00000080", "effectDistance": [2, -2]}]},
                        {"name": "Windforce", "components": [rt([0.5, 1], [0, -20], [300, 50]), text("风力：40", 32, "#ffffff"),
                                                             {"type": "Shadow", "effectColor": "#00000080", "effectDistance": [2, -2]},
                                                             {"type": "WindforceTextUpdater"}]},
                        {"name": "GemInGame", "components": [rt([1, 1], [-130, -20], [120, 60])]}]})
    # Countdown
    start_timer = {"type": "StartTimer", "plane": "Plane", "didNotPlayButton": PAUSE_BUTTON,
                   "countSound": "Sounds/CountSound", "goSound": "Sounds/GoSound"}
    if layout_exists("ui/level/Countdown.json"):
        out.append({"name": "Countdown", "layout": "ui/level/Countdown.json", "components": [{"type": "StartTimer", "plane": "Plane"}]})
    else:
        out.append({"name": "Countdown", "components": [{"type": "Canvas", "sortingOrder": 5}, rt([0.5, 0.5], [0, 60], [600, 240]),
                                                       text("", 150, "#ffffff"),
                                                       {"type": "Shadow", "effectColor": "#2f6b2f", "effectDistance": [5, -5]},
                                                       start_timer]})
    # Pause
    pause_ctrl = {"type": "DidNotPlayButtonController", "ExitOrQuitButtons": "PausePanel", "pauser": "PausePanel",
                  "rebirthConfirm": "RebirthConfirm"}
    pauser = {"type": "GamePauser", "blowButton": BLOW, "jumpButton": JUMP}
    if layout_exists("ui/level/GemCounter.json"):
        out.append({"name": "GemCanvas", "layout": "ui/level/GemCounter.json"})
    if layout_exists("ui/level/Pause.json"):
        out.append({"name": "PauseButton", "layout": "ui/level/Pause.json"})
        out.append({"name": "PausePanel", "layout": "ui/level/PausePanel.json"})
    else:
        out.append({"name": "PauseCanvas", "components": [{"type": "Canvas", "sortingOrder": 20}], "children": [
            {"name": "PauseButton", "components": [rt([1, 1], [-20, -20], [90, 90]), {"type": "Image", "sprite": "ui/btn_pause.svg"},
                                                   {"type": "Button", "onClick": ["PauseButton.OnDidNotPlayButtonClick"]},
                                                   {"type": "KeyBinding", "keys": ["Escape", "P", "GamepadStart"], "action": "pause"}, pause_ctrl]},
            {"name": "PausePanel", "components": [rt([0.5, 0.5], [0, 0], [520, 420]), {"type": "Image", "sprite": "ui/panel_bg.svg"}, pauser],
             "children": [
                 {"name": "Exit", "components": [rt([0.5, 1], [0, -50], [320, 90]), {"type": "Image", "sprite": "ui/btn_orange.svg"},
                                                 {"type": "Button", "onClick": ["PauseButton.OnExitButtonClick"]}],
                  "children": [{"name": "Label", "components": [rt([0.5, 0.5], [0, 0], [320, 90]), text("退出游戏", 34)]}]},
                 {"name": "Quit", "components": [rt([0.5, 1], [0, -160], [320, 90]), {"type": "Image", "sprite": "ui/btn_blue.svg"},
                                                 {"type": "Button", "onClick": ["PauseButton.OnQuitButtonClick"]}],
                  "children": [{"name": "Label", "components": [rt([0.5, 0.5], [0, 0], [320, 90]), text("回主菜单", 34)]}]},
                 {"name": "Back", "components": [rt([0.5, 1], [0, -270], [320, 90]), {"type": "Image", "sprite": "ui/btn_green.svg"},
                                                 {"type": "Button", "onClick": ["PauseButton.OnBackToGameButtonClick"]}],
                  "children": [{"name": "Label", "components": [rt([0.5, 0.5], [0, 0], [320, 90]), text("继续游戏", 34)]}]}]}]})
    # Rebirth offer (its contents come with the start screen's helpers)
    if layout_exists("ui/RebirthPanel.json"):
        out.append({"name": "RebirthConfirm", "layout": "ui/RebirthPanel.json", "active": False})
    else:
        out.append({"name": "RebirthConfirm", "active": False, "components": [{"type": "Canvas", "sortingOrder": 10}],
                    "children": [{"name": "Panel", "components": [rt([0.5, 0.5], [0, 0], [560, 360]), {"type": "Image", "sprite": "ui/panel_bg.svg"}],
                                  "children": [{"name": "Title", "components": [rt([0.5, 1], [0, -40], [500, 80]), text("复活", 48, "#e75952")]}]}]})
    # Finish screen
    if layout_exists("ui/level/FinishScreen.json"):
        out.append({"name": "FinishScreen", "layout": "ui/level/FinishScreen.json"})
    else:
        out.append({"name": "FinishScreen", "active": False,
                    "components": [{"type": "Canvas", "sortingOrder": 12}, {"type": "CanvasGroup", "alpha": 0},
                                   {"type": "SimpleAnimation", "clip": "anim/clips/finish/screen_fade_in.json"},
                                   {"type": "FinishScreenController", "finishScoreText": "FinishScreen/Panel/ScoreText"}],
                    "children": [{"name": "Panel", "components": [rt([0.5, 0.5], [0, 0], [700, 420]), {"type": "Image", "sprite": "ui/panel_bg.svg"}],
                                  "children": [
                                      {"name": "ScoreText", "components": [rt([0.5, 1], [0, -80], [640, 90]), text("", 40, "#5a3d31")]},
                                      {"name": "Back", "components": [rt([0.5, 0], [-170, 50], [300, 100]), {"type": "Image", "sprite": "ui/btn_blue.svg"},
                                                                      {"type": "Button", "onClick": ["FinishScreen.BackToStartScreen"]}],
                                       "children": [{"name": "Label", "components": [rt([0.5, 0.5], [0, 0], [300, 100]), text("回主菜单", 34)]}]},
                                      {"name": "Replay", "components": [rt([0.5, 0], [170, 50], [300, 100]), {"type": "Image", "sprite": "ui/btn_green.svg"},
                                                                        {"type": "Button", "onClick": ["Replay.OnReplayButtonClick"]},
                                                                        {"type": "ReplayButtonController"}],
                                       "children": [{"name": "Label", "components": [rt([0.5, 0.5], [0, 0], [300, 100]), text("再玩一次", 34)]}]}]}]})
    if layout_exists("ui/level/AlmostWin.json"):
        out.append({"name": "AlmostWin", "layout": "ui/level/AlmostWin.json"})
    else:
        out.append({"name": "AlmostWin", "active": False,
                    "components": [{"type": "Canvas", "sortingOrder": 12}, {"type": "AlmostWinController"}],
                    "children": [{"name": "Panel", "components": [rt([0.5, 0.5], [0, 0], [700, 420]), {"type": "Image", "sprite": "ui/panel_bg.svg"}],
                                  "children": [
                                      {"name": "Title", "components": [rt([0.5, 1], [0, -80], [640, 90]), text("差一点就成功了！", 44, "#5a3d31")]},
                                      {"name": "Back", "components": [rt([0.5, 0], [-170, 50], [300, 100]), {"type": "Image", "sprite": "ui/btn_blue.svg"},
                                                                      {"type": "Button", "onClick": ["AlmostWin.BackToStartScreen"]}],
                                       "children": [{"name": "Label", "components": [rt([0.5, 0.5], [0, 0], [300, 100]), text("回主菜单", 34)]}]},
                                      {"name": "Restart", "components": [rt([0.5, 0], [170, 50], [300, 100]), {"type": "Image", "sprite": "ui/btn_green.svg"},
                                                                         {"type": "Button", "onClick": ["AlmostWin.Restart"]}],
                                       "children": [{"name": "Label", "components": [rt([0.5, 0.5], [0, 0], [300, 100]), text("重新开始", 34)]}]}]}]})
    return out

def dump(doc):
    # One object per line where it is short; nested lists indented.
    return json.dumps(doc, ensure_ascii=False, indent=1)

def main():
    try:
        families = {file: read_placements(file) for file, _ in FAMILIES}
        docs = {n: level(n, families) for n in (1, 2)}
    except Fault as e:
        # Nothing is written unless both levels can be.
        sys.exit("gen.py: %s" % e)
    for n, doc in docs.items():
        with open(os.path.join(ASSETS, "scenes", "Level%d.json" % n), "w") as f:
            f.write(dump(doc) + "\n")
    print("written")

if __name__ == "__main__":
    main()
