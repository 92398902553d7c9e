#!/usr/bin/env python3
"""Writes assets/scenes/Level1.json and Level2.json: the courses are laid out here
(pits, cats, ground tiles, the finish), so edit this and run it, rather than the JSON."""
import json, os, sys

ROOT = os.environ.get("WL_ROOT", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

def r(v):  # round for tidy JSON
    return round(v, 3)

def pos(x, y):
    return [r(x), r(y)]

CHARS = [("GreenHatBoy", "PlayerController", "AirController"),
         ("ApeMan", "PlayerApeManController", "AirController"),
         ("YellowHatBoy", "PlayerYellowHatBoyController", "AirController"),
         ("WhiteNurse", "PlayerWhiteNurseController", "NurseAirController"),
         ("ColoredEgg", "PlayerColoredEggController", "AirController")]
OBJECT_NAMES = {"ApeMan": "PlayerApeMan", "YellowHatBoy": "PlayerYellowHatBoy"}
# What a cat cries for in its speech bubble when the character takes it along.
CALL_MAMA = "妈妈！"

def layout_exists(rel):
    return os.path.exists(os.path.join(ASSETS, rel))

def level(n):
    L = {}
    ground = -3.45 if n == 1 else -5.0
    tile_y = ground - 0.78
    start_x = -20.0
    end_x = 332.0
    if n == 1:
        want_pits = [24, 58, 99, 137, 176, 218, 262]
    else:
        want_pits = [30, 66, 92, 128, 171, 209, 247, 278]
    # Ground strips: tiles of 4 from the strip start; a pit (2 wide) between strips.
    strips, pits = [], []
    s = start_x
    for want in want_pits:
        k = max(1, round((want - 1 - s) / 4))
        p = s + 4 * k + 1
        strips.append((s, p - 1, k))
        pits.append(p)
        s = p + 1
    k = int((end_x - s) // 4)
    strips.append((s, s + 4 * k, k))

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
    main_cam_y = ground + 3.0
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

    for i, p in enumerate(pits):
        objs.append({"name": "Pit%d" % (i + 1), "prefab": "Pit%d" % n, "position": pos(p, tile_y),
                     "components": [{"type": "PitController", "plane": "Plane", "dropSound": "Sounds/DropSound"}]})

    objs.append({"name": "SurfaceChecker", "components": [{"type": "SurfaceChecker", "whatIsSurface": ["Ground", "RoadBlock"]}]})

    # ---- Plane ---------------------------------------------------------------
    objs.append({"name": "Plane", "prefab": "Plane", "position": pos(0.2, ground + 3.9),
                 "components": [{"type": "PlaneController", "ground": "Ground", "windforceText": WIND_TEXT,
                                 "cats": "Cats", "groundPositionY": ground}]})

    # ---- Cats, in the order the character meets them ---------------------------
    cat_y = ground + 0.35
    cats = [("Cat1", "Cat", 72, cat_y), ("Fly", "Fly", 118, ground + 1.4),
            ("Cat2", "Cat", 196, cat_y), ("EvilCat", "EvilCat", 236, cat_y)] if n == 1 else \
           [("Cat1", "Cat", 80, cat_y), ("Fly", "Fly", 150, ground + 1.4),
            ("EvilCat", "EvilCat", 196, cat_y), ("Cat2", "Cat", 262, cat_y)]
    cat_objs = []
    for name, prefab, x, y in cats:
        ctype = "FlysController" if prefab == "Fly" else "CatsController"
        cat_objs.append({"name": name, "prefab": prefab, "position": pos(x, y),
                         "components": [{"type": ctype, "plane": "Plane", "callMamaSound": "Sounds/CallMamaSound",
                                         "mercySound": "Sounds/MercySound", "mainMusic": "Sounds/MainMusic"}],
                         "children": [{"name": "CallMama", "children": [
                             {"name": "Text", "components": [{"type": "WorldText", "text": CALL_MAMA}]}]}]})
    objs.append({"name": "Cats", "children": cat_objs})

    # ---- The five characters ---------------------------------------------------
    stand_y = ground + 0.6
    chars = []
    for i, (kind, ctype, air) in enumerate(CHARS):
        o = {"name": OBJECT_NAMES.get(kind, kind), "prefab": kind, "position": pos(0, stand_y),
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
            o["children"].insert(0, {"name": "MainCamera", "position": [3.5, r(main_cam_y - stand_y + 0.966)]})
        chars.append(o)
    objs.append({"name": "Players", "components": [{"type": "PlayerChooser"}, {"type": "ParallaxController"},
                                                    {"type": "Level2Corrector"}], "children": chars})

    # ---- Finish -----------------------------------------------------------------
    arch_y = ground + 1.7
    girl_x, girl_y = 301.4, ground + 3.45
    objs.append({"name": "FinishArch", "prefab": "FinishArch", "position": pos(300.2, arch_y)})
    objs.append({"name": "Finish", "components": [
        {"type": "FinishHandler", "plane": "Plane", "littleGirl": "Finish/LittleGirl",
         "letter": "Finish/LittleGirl/Letter", "evilLetter": "Finish/LittleGirl/EvilLetter",
         "finishScreen": "FinishScreen", "shoe": "Finish/Shoe"}],
        "children": [
            {"name": "LittleGirl", "prefab": "LittleGirl", "position": pos(girl_x, girl_y), "active": False},
            {"name": "Shoe", "prefab": "Shoe", "position": pos(girl_x - 0.3, girl_y - 0.05),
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
                                                        {"type": "KeyBinding", "keys": ["Space", "W", "Up", "GamepadA"]}]},
                        {"name": "Blow", "components": [rt([1, 0], [-210, 40], [150, 150]), {"type": "Image", "sprite": "ui/btn_blow.svg"},
                                                        {"type": "Button"},
                                                        {"type": "EventTrigger", "onPointerDown": ["HUDCanvas.OnBlowButtonPress"],
                                                         "onPointerUp": ["HUDCanvas.OnBlowButtonRelease"]},
                                                        {"type": "KeyBinding", "keys": ["J", "Return", "GamepadX", "GamepadB"]}]},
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
    if layout_exists("ui/level/Pause.json"):
        out.append({"name": "PauseButton", "layout": "ui/level/Pause.json"})
        out.append({"name": "PausePanel", "layout": "ui/level/PausePanel.json"})
    else:
        out.append({"name": "PauseCanvas", "components": [{"type": "Canvas", "sortingOrder": 20}], "children": [
            {"name": "PauseButton", "components": [rt([1, 1], [-20, -20], [90, 90]), {"type": "Image", "sprite": "ui/btn_pause.svg"},
                                                   {"type": "Button", "onClick": ["PauseButton.OnDidNotPlayButtonClick"]},
                                                   {"type": "KeyBinding", "keys": ["Escape", "P", "GamepadStart"]}, pause_ctrl]},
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

PAUSE_OVERRIDES = []

def dump(doc):
    # One object per line where it is short; nested lists indented.
    return json.dumps(doc, ensure_ascii=False, indent=1)

for n in (1, 2):
    PAUSE_OVERRIDES.clear()
    doc = level(n)
    with open(os.path.join(ASSETS, "scenes", "Level%d.json" % n), "w") as f:
        f.write(dump(doc) + "\n")
print("written")
