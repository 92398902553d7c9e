#!/usr/bin/env python3
"""Writes assets/scenes/Tutor.json: the tutorial's small course, its actors and
its words panel. Edit this and run it, rather than the JSON."""
import json, os

ROOT = os.environ.get("WL_ROOT", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

# The walkable surface. The plane stops to wait at y -1.5; from this ground an
# uncharged puff of the standing character just reaches it there.
GROUND = -2.6
TILE_Y = GROUND - 0.78  # ground tiles' pivot below their surface
START_X, FINISH_X = -1.0, 9.0
COURSE = (-8.0, 24.0)   # ground strip ends; walls stand just inside them


def rt(anchor, pos, size, pivot=None):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": pivot or anchor,
            "anchoredPosition": pos, "sizeDelta": size}


def text(t, size, color="#ffffff", align="MiddleCenter", wrap=False, bold=True):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "wrap": wrap,
            "bold": bold, "raycastTarget": False}


def shadow(c="#1d3b5acc"):
    return {"type": "Shadow", "effectColor": c, "effectDistance": [2, -2]}


def key_label():
    return {"name": "KeyLabel", "components": [rt([0.5, 0], [0, -4], [240, 30], [0.5, 1]),
                                               text("", 20, wrap=False, bold=False), shadow("#000000d8")]}


def scene():
    objs = []
    sounds = [("NextWordsSound", "next_words"), ("JumpSound", "jump"), ("BlowSound", "blow"), ("CoinSound", "coin")]
    snd = [{"name": "MainMusic", "components": [
        {"type": "AudioSource", "clip": "music_level1", "loop": True, "playOnAwake": True, "volume": 0.5}]}]
    snd += [{"name": n, "components": [{"type": "AudioSource", "clip": c}]} for n, c in sounds]
    objs.append({"name": "Sounds", "children": snd})

    # One camera shows the whole course: the walk between the two lines and
    # the plane's first glide stay in view without following anyone.
    objs.append({"name": "MainCamera", "position": [4.0, GROUND + 3.2], "components": [
        {"type": "Camera", "orthographicSize": 5, "clearMode": "solid", "backgroundColor": "#8fd3f4",
         "cullingMask": ["Default", "TransparentFX", "Ground", "Player", "Plane", "Air", "Hazard", "Pickup",
                         "RoadBlock", "Trigger", "Clouds", "Buildings", "Background"], "depth": 0}]})

    back = []
    for k in (-1, 0, 1):
        back.append({"name": "Sky%d" % k, "prefab": "Sky1", "position": [24 * k, 0.2]})
        back.append({"name": "Clouds%d" % k, "prefab": "Clouds1", "position": [24 * k, 2.5]})
        back.append({"name": "Buildings%d" % k, "prefab": "Buildings1", "position": [24 * k, GROUND + 0.1]})
    objs.append({"name": "Backdrop", "children": back})

    lo, hi = COURSE
    ground = [{"name": "Strip", "layer": "Ground", "position": [(lo + hi) / 2, GROUND - 1],
               "components": [{"type": "BoxCollider", "size": [hi - lo, 2]}]}]
    x, i = lo, 0
    while x < hi:
        ground.append({"name": "Tile%d" % i, "prefab": "Ground1Tile", "position": [x + 2, TILE_Y]})
        x += 4
        i += 1
    objs.append({"name": "Ground", "prefab": "StaticGround", "children": ground})
    for name, wx in (("LeftWall", lo + 3), ("RightWall", hi - 1)):
        objs.append({"name": name, "prefab": "Wall", "position": [wx, GROUND + 4],
                     "components": [{"type": "BoxCollider", "size": [1, 10]}]})

    objs.append({"name": "StartLine", "prefab": "TutorStartLine", "position": [START_X, GROUND + 0.9],
                 "components": [{"type": "StartLineController", "tutorWordsController": "WordsCanvas/WordsPanel"}]})
    objs.append({"name": "FinishLine", "prefab": "TutorFinishLine", "position": [FINISH_X, GROUND + 0.9],
                 "components": [{"type": "FinishLineController", "startLine": "StartLine"}]})

    objs.append({"name": "TutorPlane", "prefab": "TutorPlane", "position": [0.2, GROUND + 3.2],
                 "components": [{"type": "TutorPlaneController", "tutorWordsController": "WordsCanvas/WordsPanel"}]})
    objs.append({"name": "TutorPlayer", "prefab": "TutorPlayer", "position": [0, GROUND + 0.6],
                 "components": [{"type": "TutorPlayerController", "groundCheckRadius": 0.3,
                                 "jumpButton": "HUDCanvas/Jump", "blowButton": "HUDCanvas/Blow",
                                 "tutorWordsController": "WordsCanvas/WordsPanel", "powerBar": "HUDCanvas/PowerBarFrame/PowerBar",
                                 "scoreText": "HUDCanvas/Stats/Score", "distanceText": "HUDCanvas/Stats/Distance",
                                 "nextWordsSound": "Sounds/NextWordsSound", "jumpSound": "Sounds/JumpSound",
                                 "blowSound": "Sounds/BlowSound"}],
                 "children": [{"name": "Air", "components": [
                     {"type": "TutorAirController", "tutorPlane": "TutorPlane", "tutorPlayerController": "TutorPlayer"}]}]})

    # Coins on the walk, and one over the plane's glide for the plane to take.
    coins = [(3, GROUND + 0.5), (6, GROUND + 0.5), (8, GROUND + 1.9), (1.6, GROUND + 2.85)]
    objs.append({"name": "Coins", "children": [
        {"name": "Coin%d" % (i + 1), "prefab": "TutorCoin", "position": [x, y],
         "components": [{"type": "TutorCoinController", "coinSound": "Sounds/CoinSound",
                         "tutorPlayerController": "TutorPlayer"}]} for i, (x, y) in enumerate(coins)]})

    objs.append(hud())
    objs.append(words())
    return {"comment": "The tutorial: twenty lines in the words panel teach walking, jumping and blowing on a "
                       "short course between a start line and a finish line; the last line awards the ape man's card.",
            "objects": objs}


def hud():
    def button(name, anchor, pos, art, method, keys):
        return {"name": name, "components": [
            rt(anchor, pos, [170, 170]), {"type": "Image", "sprite": art}, {"type": "Button"},
            {"type": "EventTrigger", "onPointerDown": ["TutorPlayer.On%sButtonPress" % method],
             "onPointerUp": ["TutorPlayer.On%sButtonRelease" % method]},
            {"type": "KeyBinding", "keys": keys}], "children": [key_label()]}

    return {"name": "HUDCanvas", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
        {"name": "Stats", "components": [rt([0, 1], [20, -18], [280, 104]),
                                         {"type": "Image", "color": "#1d3b5a99", "raycastTarget": False}],
         "children": [
             {"name": "Distance", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                  "anchoredPosition": [18, -8], "sizeDelta": [-30, 44]},
                 text("路程：0", 32, align="MiddleLeft"), shadow()]},
             {"name": "Score", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                  "anchoredPosition": [18, -53], "sizeDelta": [-30, 44]},
                 text("分数：0", 32, "#ffe27a", align="MiddleLeft"), shadow()]}]},
        button("Jump", [0, 0], [44, 44], "ui/btn_jump.svg", "Jump", ["Space", "W", "Up", "GamepadA"]),
        button("Blow", [1, 0], [-44, 44], "ui/btn_blow.svg", "Blow", ["J", "Return", "GamepadX", "GamepadB"]),
        {"name": "PowerBarFrame", "components": [rt([0.5, 0], [0, 40], [440, 60]),
                                                 {"type": "Image", "sprite": "ui/powerbar_frame.svg", "raycastTarget": False}],
         "children": [{"name": "PowerBar", "components": [
             rt([0, 0], [14, 14], [412, 32]),
             {"type": "Image", "sprite": "ui/powerbar_fill.svg", "fillAmount": 0, "raycastTarget": False}]}]},
        {"name": "Back", "components": [rt([1, 1], [-20, -20], [90, 90]), {"type": "Image", "sprite": "ui/btn_close.svg"},
                                        {"type": "Button", "onClick": ["WordsCanvas/WordsPanel.OnBackButtonClick"]},
                                        {"type": "KeyBinding", "keys": ["Escape", "GamepadStart"]}]}]}


def words():
    # The panel sits in the upper middle, clear of the stats, the back button
    # and the course's lines; a click anywhere on it runs the script's line.
    return {"name": "WordsCanvas", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
        {"name": "WordsPanel", "components": [
            rt([0.5, 1], [30, -125], [780, 160], [0.5, 1]),
            {"type": "Image", "sprite": "ui/panel_bg.svg"},
            {"type": "Button", "onClick": ["WordsCanvas/WordsPanel.OnWordsClick"]},
            {"type": "KeyBinding", "keys": ["K", "Tab", "GamepadY"]},
            {"type": "TutorWordsController", "tutorPlayerController": "TutorPlayer",
             "tutorPlaneController": "TutorPlane", "nextWordsSound": "Sounds/NextWordsSound"}],
         "children": [
             {"name": "Words", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                  "anchoredPosition": [0, 6], "sizeDelta": [-70, -40]},
                 text("", 27, "#5a3d31", "MiddleLeft", wrap=True, bold=False)]},
             {"name": "NextSign", "components": [rt([1, 0], [-26, 16], [40, 40], [1, 0]),
                                                  {"type": "Image", "sprite": "tutor/next_sign.svg", "raycastTarget": False}]}]}]}


with open(os.path.join(ASSETS, "scenes", "Tutor.json"), "w") as f:
    f.write(json.dumps(scene(), ensure_ascii=False, indent=1) + "\n")
print("written")
