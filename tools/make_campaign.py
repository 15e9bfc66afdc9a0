#!/usr/bin/env python3
"""Writes the campaign's content from the short map descriptions below.

    python3 tools/make_campaign.py        (from the repository root)

Writes, byte for byte the same on every run:
  assets/prefabs/maps/Map1..4.prefab.json    the four maps: ground, palette, fog, props, units,
                                             pickups, the rig and the map's end
  assets/prefabs/maps/parts/*.prefab.json    the launch rocket and the gate the last boss leaves
  assets/prefabs/campaign/*.prefab.json      the stage-clear and mission-failed screens
  assets/data/campaign/Heli*.json            each map scene's one-entry level list
  assets/scenes/Heli*.scene.json             the map scenes: the gameplay scene's rig of managers,
                                             HUD and letterbox, plus the campaign's screens
  assets/scenes/Main|Cutscene|Ending.scene.json

A map scene takes its managers and HUD from assets/scenes/Game.scene.json as it stands when
this runs, so run it again after the gameplay scene's HUD changes.
"""
import copy
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")

# ---- the maps ---------------------------------------------------------------------------------
# Each map is longer, faster and more crowded than the one before it. "units" counts every kind
# of enemy; the last map ends with the boss instead of a finish line.
MAPS = [
    dict(scene="Heli", name="Map1", title="OASIS ROAD", seed=1101, length=1250, speed=10,
         style="Desert", ground=[1.0, 0.9, 0.74], fog=[0.9, 0.8, 0.62], fogRange=[105, 175],
         letterbox=[0.46, 0.36, 0.22], sun=dict(rotation=[62, 205, 0], color=[1, 0.95, 0.82],
                                                 intensity=1.15),
         hills=0.45, sideProps=["PalmGroup", "PalmTall", "Palm", "RuinArch", "RuinColumns",
                                "RockLarge", "Tent", "Oasis"],
         floorProps=["RockSmall", "Bush", "Crates"],
         units=dict(GunTurret=6, RotaryGun=2, MissileLauncher=2, Tank=4, Truck=6, Gunship=2,
                    FighterJet=2, Bomber=1, HeavyGunship=1, Drone=3, PlasmaTower=1)),
    dict(scene="Heli2", name="Map2", title="RED CANYON", seed=2202, length=1350, speed=10.5,
         style="Mountains", ground=[0.95, 0.6, 0.44], fog=[0.7, 0.4, 0.3], fogRange=[95, 165],
         letterbox=[0.34, 0.15, 0.1], sun=dict(rotation=[55, 160, 0], color=[1, 0.86, 0.72],
                                                intensity=1.1),
         hills=0.95, sideProps=["RockFormation", "RockLarge", "RockFormation", "RuinWall",
                                "SandbagWall"],
         floorProps=["RockSmall", "Barrels", "Wreck"], rocket=dict(z=-760, x=14),
         units=dict(GunTurret=8, RotaryGun=4, MissileLauncher=3, Tank=6, Truck=6, Gunship=3,
                    FighterJet=3, Bomber=2, HeavyGunship=2, Drone=5, PlasmaTower=2)),
    dict(scene="Heli3", name="Map3", title="ASH WASTES", seed=3303, length=1450, speed=11,
         style="Wasteland", ground=[0.56, 0.54, 0.56], fog=[0.34, 0.32, 0.4], fogRange=[80, 150],
         letterbox=[0.12, 0.11, 0.15], sun=dict(rotation=[32, 240, 0], color=[1, 0.62, 0.42],
                                                 intensity=0.95),
         hills=0.7, sideProps=["Wreck", "RuinWallLow", "RockLarge", "ConcreteBarrier",
                               "RuinColumns"],
         floorProps=["Barrels", "Wreck", "RockSmall"], fires=6,
         units=dict(GunTurret=9, RotaryGun=5, MissileLauncher=4, Tank=7, Truck=6, Gunship=4,
                    FighterJet=4, Bomber=3, HeavyGunship=3, Drone=9, PlasmaTower=3)),
    dict(scene="Heli4", name="Map4", title="FROZEN FORTRESS", seed=4404, length=1500, speed=11.5,
         style="Military", ground=[0.88, 0.93, 1.0], fog=[0.74, 0.81, 0.9], fogRange=[90, 165],
         letterbox=[0.28, 0.34, 0.44], sun=dict(rotation=[48, 215, 0], color=[0.9, 0.95, 1],
                                                 intensity=1.05),
         hills=0.9, sideProps=["RockFormation", "RockLarge", "ConcreteBarrier", "SandbagWall",
                               "Tent", "Crates"],
         floorProps=["RockSmall", "Crates", "Barrels"], boss=True,
         units=dict(GunTurret=10, RotaryGun=6, MissileLauncher=5, Tank=8, Truck=6, Gunship=4,
                    FighterJet=5, Bomber=3, HeavyGunship=4, Drone=10, PlasmaTower=4)),
]

AIR = {"FighterJet", "Bomber", "HeavyGunship", "Drone", "Gunship"}
VEHICLES = {"Tank", "Truck"}
PICKUPS = ["PickupMissiles", "PickupHealth", "Pickup5k", "PickupSheild", "PickupMissiles",
           "PickupElectro", "PickupAirstrike", "PickupHealth", "Pickup10000"]

TILE = 172.0
FLOOR = -25.0
# The rig's geometry (prefabs/rig/LevelRig.prefab.json): the rig turns 180 degrees, so the camera
# rides 22 behind its centre and the wake volume's near face lies 62 ahead of it.
CAMERA_BEHIND = 22.0
WAKE_AHEAD = 62.0


def r3(v):
    return [round(x, 3) for x in v]


def dump(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def prefab(path, position, rotation=None, **extra):
    o = {"prefab": "prefabs/%s.prefab.json" % path, "transform": {"position": r3(position)}}
    if rotation is not None:
        o["transform"]["rotation"] = r3(rotation)
    o.update(extra)
    return o


def lit(color):
    return {"shader": "lit", "_Color": color}


def mesh(name, shape, position, scale, color, rotation=None, emission=None):
    t = {"position": r3(position), "scale": r3(scale)}
    if rotation:
        t["rotation"] = r3(rotation)
    mat = lit(color)
    if emission:
        mat["_EmissionColor"] = emission
    return {"name": name, "transform": t,
            "components": [{"type": "MeshRenderer", "mesh": shape, "inlineMaterial": mat}]}


# ---- ground -------------------------------------------------------------------------------------
def tiles(m, rng):
    """Ground tiles from behind the start to past the end. Tall hills stand only at the sides,
    so the valley under the flight band stays more than 10 below the flight plane."""
    out = []
    far = m["length"] + (260 if m.get("boss") else 160)
    count = int(math.ceil((far + 60) / TILE))
    for k in range(count):
        z = 60 - TILE * (k + 1)
        hills = []
        for _ in range(7):
            side = rng.choice([0, 1])
            x = rng.uniform(0, 14) if side == 0 else rng.uniform(166, 180)
            hills.append({"center": r3([x, rng.uniform(0, TILE)])[:2],
                          "radius": round(rng.uniform(22, 40), 2),
                          "height": round(rng.uniform(0.45, 1.0) * m["hills"], 4)})
        for _ in range(5):
            side = rng.choice([0, 1])
            x = rng.uniform(16, 36) if side == 0 else rng.uniform(144, 164)
            hills.append({"center": r3([x, rng.uniform(0, TILE)])[:2],
                          "radius": round(rng.uniform(8, 22), 2),
                          "height": round(rng.uniform(0.08, 0.3), 4)})
        out.append({"name": "Tile%02d" % k, "tag": "Ground",
                    "transform": {"position": [-90.0, FLOOR, z]},
                    "components": [
                        {"type": "Terrain", "resolution": 65, "size": [180.0, 20.0, TILE],
                         "hills": hills},
                        {"type": "TerrainCollider"},
                        {"type": "TerrainRenderer", "textureTileSize": 14, "castShadows": False,
                         "inlineMaterial": {"shader": "lit", "_Color": m["ground"] + [1],
                                            "texture": "terrain/sand.png"}}]})
    return out


def tile_under(z):
    return "Tile%02d" % int((60 - z) // TILE)


def props(m, rng):
    out = []
    z = 40.0
    end = m["length"] + 120
    while z > -end:
        for side in (-1, 1):
            name = rng.choice(m["sideProps"])
            x = side * rng.uniform(34, 62)
            s = rng.uniform(0.85, 1.2)
            o = prefab("props/" + name, [x, FLOOR, z + rng.uniform(-6, 6)],
                       [0, rng.uniform(0, 360), 0])
            o["transform"]["scale"] = r3([s, s, s])
            out.append(o)
        if rng.random() < 0.7:
            name = rng.choice(m["floorProps"])
            out.append(prefab("props/" + name, [rng.uniform(-26, 26), FLOOR, z],
                              [0, rng.uniform(0, 360), 0]))
        z -= rng.uniform(16, 24)
    return out


def scene_props(m, rng, root):
    out = [{"prefab": "prefabs/props/DesertWind.prefab.json", "name": "DesertWind",
            "components": [{"type": "AssumePosition",
                            "host": {"ref": "/%s/Scroll/CameraAim" % root}}]},
           prefab("props/SignalFlare", [-9, FLOOR, -30], name="SignalFlare")]
    for k in range(m.get("fires", 1)):
        z = -120 - k * (m["length"] - 240) / max(1, m.get("fires", 1))
        out.append(prefab("props/FuelFire", [rng.choice([-1, 1]) * rng.uniform(12, 24), FLOOR, z],
                          name="FuelFire%02d" % (k + 1)))
    out.append(prefab("props/RadarDish", [20, FLOOR, -m["length"] * 0.45], name="RadarDish",
                      patch={"Head": {"components": [{"type": "LookAt", "target": {
                          "ref": "/%s/Scroll/CameraAim" % root}}]}}))
    return out


# ---- units --------------------------------------------------------------------------------------
def units(m, rng):
    kinds = []
    for kind, n in m["units"].items():
        kinds += [kind] * n
    rng.shuffle(kinds)
    first, last = 90.0, m["length"] - 70.0
    step = (last - first) / len(kinds)
    out = []
    counters = {}
    for k, kind in enumerate(kinds):
        counters[kind] = counters.get(kind, 0) + 1
        name = "%s%02d" % (kind, counters[kind])
        z = -(first + step * k + rng.uniform(-step * 0.25, step * 0.25))
        if kind in VEHICLES:
            side = rng.choice([-1, 1])
            x = side * 27.0
            o = prefab("enemies/" + kind, [x, FLOOR, z], [0, 0, 0], name=name)
            o["patch"] = {"PathEnd": {"transform": {"position": r3([-side * 54, 0, -10])}},
                          "Control1": {"transform": {"position": r3([-side * 18, 0, 2.7])}},
                          "Control2": {"transform": {"position": r3([-side * 36, 0, -0.6])}}}
            o["components"] = [{"type": "LinearMove", "surface": {
                "ref": "/%s/Terrain/%s" % (m["name"], tile_under(z))}}]
        elif kind in AIR:
            x = rng.uniform(-14, 14)
            y = -0.1 if kind == "Gunship" else 0.0
            o = prefab("enemies/" + kind, [x, y, z], [0, 0, 0], name=name)
        else:
            x = rng.uniform(-22, 22)
            o = prefab("enemies/" + kind, [x, FLOOR, z], [0, 180, 0], name=name)
        out.append(o)
    return out


def pickups(m, rng):
    out = []
    z = -240.0
    k = 0
    while z > -(m["length"] - 80):
        out.append(prefab("pickups/" + PICKUPS[k % len(PICKUPS)], [rng.uniform(-12, 12), 0, z],
                          components=[{"type": "PowerupManager", "lifetime": 900}]))
        k += 1
        z -= 150
    return out


# ---- the map's end ------------------------------------------------------------------------------
def map_end_volume(name, position, size):
    return {"name": name, "layer": "Ignore Raycast", "transform": {"position": r3(position)},
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": size},
                           {"type": "LevelFinishedManager"}, {"type": "StageClearTrigger"}]}


def base(m):
    """The home base past the finish line: a pad, its lamps and a wall of sandbags."""
    z = -(m["length"] + 40)
    return {"name": "HomeBase", "transform": {"position": [0, FLOOR, z]}, "children": [
        mesh("Apron", "box", [0, 0.3, 0], [26, 0.6, 26], [0.42, 0.42, 0.4, 1]),
        mesh("Pad", "cylinder", [0, 0.65, 0], [12, 0.1, 12], [0.2, 0.22, 0.24, 1]),
        mesh("MarkLeft", "box", [-1.5, 0.75, 0], [0.6, 0.05, 5], [1, 1, 1, 1]),
        mesh("MarkRight", "box", [1.5, 0.75, 0], [0.6, 0.05, 5], [1, 1, 1, 1]),
        mesh("MarkBar", "box", [0, 0.75, 0], [3, 0.05, 0.6], [1, 1, 1, 1]),
        mesh("LampL", "sphere", [-7, 1.2, 7], [0.8, 0.8, 0.8], [0.2, 1, 0.3, 1],
             emission=[0.2, 1, 0.3, 1]),
        mesh("LampR", "sphere", [7, 1.2, 7], [0.8, 0.8, 0.8], [0.2, 1, 0.3, 1],
             emission=[0.2, 1, 0.3, 1]),
        prefab("props/SandbagWall", [-16, 0, 4], [0, 90, 0]),
        prefab("props/SandbagWall", [16, 0, 4], [0, 90, 0]),
        prefab("props/Tent", [-24, 0, -10], [0, 30, 0]),
    ]}


def launch_rocket():
    """A missile on its stand: a unit that wakes with the rest, lights 6 s later and climbs
    into the sky volume of its site, which fails the mission. Shot down before, it is a kill."""
    return {
        "name": "LaunchRocket", "layer": "Enemy",
        "transform": {"rotation": [-90, 0, 0]},
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0, 4.2], "size": [2.4, 2.4, 8.4]},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "AudioSource", "clip": "sounds/special_rocket_launch.wav",
             "playOnAwake": False, "volume": 0.9, "spatialBlend": 0.3, "minDistance": 30,
             "maxDistance": 300, "output": "SFX"},
            {"type": "UnitOnScreen"},
            {"type": "EnemyHealth", "m_Slider": {"ref": "HealthCanvas/Frame/Bar"},
             "m_FillImage": {"ref": "HealthCanvas/Frame/Bar/Fill Area/Fill"}, "scoreValue": 5000,
             "DeadSpawns": [{"prefab": "prefabs/fx/EnemyExplosion.prefab.json"},
                            {"prefab": "prefabs/fx/ScorePopup.prefab.json"}]},
            {"type": "HitFlash", "colorMult": 5},
            {"type": "PlayerDamageMultiplier", "dmgMult": 0.5},
            {"type": "RocketLaunch", "enabled": False, "RocketSpeed": 2},
            {"type": "LaunchCountdown", "delay": 6, "rocket": {"ref": "."}, "unit": {"ref": "."}},
        ],
        "children": [
            {"name": "Model", "children": [
                mesh("Body", "cylinder", [0, 0, 3.6], [1.5, 3.2, 1.5], [0.92, 0.92, 0.9, 1],
                     rotation=[90, 0, 0]),
                mesh("Band", "cylinder", [0, 0, 5.2], [1.55, 0.35, 1.55], [0.85, 0.15, 0.1, 1],
                     rotation=[90, 0, 0]),
                mesh("Nose", "cone", [0, 0, 7.6], [1.5, 1.6, 1.5], [0.85, 0.15, 0.1, 1],
                     rotation=[90, 0, 0]),
                mesh("FinL", "box", [-1.1, 0, 0.9], [0.8, 0.12, 1.6], [0.25, 0.25, 0.25, 1]),
                mesh("FinR", "box", [1.1, 0, 0.9], [0.8, 0.12, 1.6], [0.25, 0.25, 0.25, 1]),
                mesh("FinU", "box", [0, 1.1, 0.9], [0.12, 0.8, 1.6], [0.25, 0.25, 0.25, 1]),
                mesh("FinD", "box", [0, -1.1, 0.9], [0.12, 0.8, 1.6], [0.25, 0.25, 0.25, 1]),
            ]},
            {"prefab": "prefabs/enemies/parts/HealthCanvas.prefab.json"},
        ]}


def launch_site(m):
    r = m["rocket"]
    x, z = r["x"], r["z"]
    return {"name": "LaunchSite", "children": [
        {"name": "Stand", "transform": {"position": [x, FLOOR, z]}, "children": [
            mesh("Plinth", "box", [0, 0.25, 0], [6, 0.5, 6], [0.35, 0.35, 0.36, 1]),
            mesh("TowerA", "box", [-2.4, 3.5, 0], [0.4, 7, 0.4], [0.7, 0.2, 0.12, 1]),
            mesh("TowerB", "box", [2.4, 3.5, 0], [0.4, 7, 0.4], [0.7, 0.2, 0.12, 1]),
            mesh("Arm", "box", [0, 6.2, 0], [5.2, 0.3, 0.3], [0.7, 0.2, 0.12, 1]),
        ]},
        {"prefab": "prefabs/maps/parts/LaunchRocket.prefab.json",
         "transform": {"position": [x, FLOOR + 0.5, z], "rotation": [-90, 0, 0]}},
        {"prefab": "prefabs/enemies/parts/EnemySmoke.prefab.json", "name": "RocketSmoke",
         "transform": {"position": [x, FLOOR + 0.5, z]}},
        # High above the site, out of the camera's way: the rocket reaching it is the failure.
        {"name": "RocketTarget", "tag": "BossFight", "layer": "Ignore Raycast",
         "transform": {"position": [x, 70, z]},
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [30, 10, 30]}]},
    ]}


def map_end_gate():
    """Left by the last boss: a volume larger than the fight, so the helicopter stands in it
    the moment the boss goes down."""
    v = map_end_volume("MapEndGate", [0, 0, 0], [240, 80, 240])
    v["children"] = [mesh("Flare", "sphere", [0, -20, 0], [3, 3, 3], [0.2, 1, 0.3, 1],
                          emission=[0.2, 1, 0.3, 1])]
    return v


# ---- a map template -----------------------------------------------------------------------------
def map_template(m):
    rng = random.Random(m["seed"])
    root = m["name"]
    L = m["length"]
    volumes = []
    children = []
    stop = L + 30
    if m.get("boss"):
        fight = L
        # The rig halts as the camera reaches the fight volume; the boss waits just inside the
        # wake volume's reach from there.
        boss_z = -(fight + CAMERA_BEHIND + WAKE_AHEAD - 4 - 8.5 + 8)
        stop = L + 120
        volumes.append(prefab("rig/BossFightVolume", [0, 0, -fight]))
        boss = prefab("enemies/Boss", [0, 0, boss_z], [0, 0, 0])
        boss["components"] = [{"type": "f_EnemyHealth", "DeadSpawns": [
            {"prefab": "prefabs/enemies/parts/BossExplosion.prefab.json"},
            {"prefab": "prefabs/fx/ScorePopup.prefab.json"},
            {"prefab": "prefabs/enemies/parts/BossWreck.prefab.json"},
            {"prefab": "prefabs/maps/parts/MapEndGate.prefab.json"}]}]
    else:
        volumes.append(map_end_volume("MapEnd", [0, 0, -L], [140, 60, 6]))
        boss = None
    enemies = units(m, rng)
    if boss:
        enemies.append(boss)
    children = [
        {"name": "Sun", "transform": {"rotation": m["sun"]["rotation"]},
         "components": [{"type": "Light", "lightType": "Directional", "color": m["sun"]["color"],
                         "intensity": m["sun"]["intensity"], "shadows": "Soft",
                         "cookie": "textures/props/clouds.png", "cookieSize": 70},
                        {"type": "AnimateCookie", "speed": [0.012, 0.005]}]},
        {"prefab": "prefabs/rig/LevelRig.prefab.json",
         "components": [{"type": "Scroll", "forwardSpeed": m["speed"]},
                        {"type": "UnparentOnStart"}, {"type": "ScrollStop", "Zpos": stop}]},
        {"name": "RoamPoint", "transform": {"position": [0, 0, -34]},
         "components": [{"type": "EnemyAircraftRoamPoint"}]},
        {"name": "Terrain", "children": tiles(m, rng)},
        {"name": "Props", "children": props(m, rng)},
        {"name": "Enemies", "children": enemies},
        {"name": "Pickups", "children": pickups(m, rng)},
        {"name": "Volumes", "children": volumes},
        base(m),
        {"prefab": "prefabs/player/FloorMarker.prefab.json"},
        {"name": "SceneProps", "children": scene_props(m, rng, root)},
    ]
    if m.get("rocket"):
        children.append(launch_site(m))
    return {"name": root, "components": [{
        "type": "LevelManager", "isFogEnabled": True, "fogColor": m["fog"] + [1],
        "fogSstart": m["fogRange"][0], "fogEnd": m["fogRange"][1], "heliSpotLightOn": False,
        "useletterboxColor": True, "letterboxColorOnLvl": m["letterbox"] + [1],
        "levelType": m["style"]}], "children": children}


# ---- UI helpers ---------------------------------------------------------------------------------
def rect(anchor, pos, size, pivot=(0.5, 0.5), anchor_max=None):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


STRETCH = rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def text(name, content, anchor, pos, size, font=28, color=(1, 1, 1, 1), bold=True, extra=()):
    return {"name": name, "rect": rect(anchor, pos, size),
            "components": [{"type": "Text", "text": content, "fontSize": font,
                            "color": list(color), "alignment": "MiddleCenter", "bold": bold,
                            "raycastTarget": False}] + list(extra)}


def button(name, label, anchor, pos, size, target, operation, color=(0.85, 0.55, 0.12, 0.95),
           font=30):
    return {"name": name, "rect": rect(anchor, pos, size),
            "components": [{"type": "Image", "color": list(color)},
                           {"type": "Button", "onClick": [{"target": {"ref": target},
                                                           "operation": operation}]}],
            "children": [{"name": "Label", "rect": STRETCH,
                          "components": [{"type": "Text", "text": label, "fontSize": font,
                                          "color": [1, 1, 1, 1], "alignment": "MiddleCenter",
                                          "bold": True, "raycastTarget": False}]}]}


def canvas(name, order, components=(), children=()):
    return {"name": name, "rect": STRETCH,
            "components": [{"type": "Canvas", "sortingOrder": order,
                            "uiScaleMode": "ScaleWithScreenSize",
                            "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}]
            + list(components), "children": list(children)}


def panel(name, start_y, speed, posfix, size, children, color=(0.08, 0.09, 0.1, 0.88)):
    """A panel that waits above the screen until its screen opens, then slides down to a floor
    measured from "MenuCanvas"."""
    return {"name": name, "rect": rect((0.5, 0.5), (0, start_y), size),
            "components": [{"type": "Image", "color": list(color)},
                           {"type": "MoveScreens", "speed": speed, "posfix": posfix,
                            "enabled": False}],
            "children": children}


def stat_row(name, caption, y, counter):
    return {"name": name, "rect": rect((0.5, 0.5), (0, y), (420, 40)), "children": [
        text("Caption", caption, (0, 0.5), (110, 0), (220, 40), font=26, color=(0.8, 0.85, 0.9, 1),
             bold=False),
        text("Value", "", (1, 0.5), (-90, 0), (180, 40), font=28,
             extra=[counter])]}


def stage_clear_canvas():
    return canvas("WinCanvas", 30, [{"type": "WinManager", "NextScene": "Main"}], [
        {"name": "MenuBackground", "rect": STRETCH,
         "components": [{"type": "Image", "color": [0, 0, 0, 0]}]},
        panel("StageClear", 1200, -2600, 0.62, (760, 120), [
            text("Title", "STAGE CLEAR", (0.5, 0.5), (0, 0), (760, 120), font=72,
                 color=(1, 0.82, 0.3, 1))], color=(0, 0, 0, 0)),
        panel("Stats", 900, -2400, -0.08, (560, 380), [
            text("Caption", "MISSION REPORT", (0.5, 1), (0, -36), (520, 50), font=32),
            stat_row("Score", "MAP SCORE", 90, {"type": "ScoreManager", "scoreText": ""}),
            stat_row("Kills", "KILLS", 44, {"type": "StatsText", "isKills": True}),
            stat_row("Retries", "RETRIES", -2, {"type": "StatsText", "isReplays": True}),
            button("NextButton", "NEXT", (0.5, 0), (0, 120), (300, 64), "/WinCanvas", "Next"),
            button("ReplayButton", "REPLAY", (0.5, 0), (-130, 44), (220, 56), "/WinCanvas",
                   "Replay", color=(0.25, 0.3, 0.36, 0.95), font=26),
            button("ExitButton", "MAP SELECT", (0.5, 0), (130, 44), (220, 56), "/WinCanvas",
                   "Exit", color=(0.25, 0.3, 0.36, 0.95), font=26)]),
        {"name": "WinFadeImage", "rect": STRETCH,
         "components": [{"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False}]},
    ])


def mission_failed_canvas():
    return canvas("GameOverCanvas", 31, [{"type": "GameOverManager",
                                          "paused": "audio/mixer.json#Lowpass",
                                          "unpaused": "audio/mixer.json#Normal"}], [
        {"name": "MenuBackground", "rect": STRETCH,
         "components": [{"type": "Image", "color": [0, 0, 0, 0]}]},
        panel("MissionFailed", 1200, -2600, 0.6, (900, 120), [
            text("Title", "MISSION FAILED", (0.5, 0.5), (0, 0), (900, 120), font=72,
                 color=(1, 0.35, 0.3, 1))], color=(0, 0, 0, 0)),
        panel("GameOverScreen", 900, -2400, -0.1, (560, 300), [
            text("Caption", "THE MISSILE GOT THROUGH", (0.5, 1), (0, -40), (520, 50), font=30),
            {"name": "Retries", "rect": rect((0.5, 0.5), (0, 40), (420, 40)),
             "components": [{"type": "Text", "text": "", "fontSize": 24,
                             "color": [0.8, 0.85, 0.9, 1], "alignment": "MiddleCenter",
                             "raycastTarget": False},
                            {"type": "ReplayCounter", "count": " RETRIES SO FAR"}]},
            button("Retry", "RETRY", (0.5, 0), (0, 120), (300, 64), "/GameOverCanvas", "Retry"),
            button("ExitButton", "MAP SELECT", (0.5, 0), (0, 44), (300, 56), "/GameOverCanvas",
                   "Exit", color=(0.25, 0.3, 0.36, 0.95), font=26)]),
        {"name": "GOFadeImage", "rect": STRETCH,
         "components": [{"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False}]},
    ])


# ---- the map scenes -----------------------------------------------------------------------------
def map_scene(m, next_scene):
    with open(os.path.join(ASSETS, "scenes/Game.scene.json")) as f:
        game = json.load(f)
    objects = []
    for o in game["objects"]:
        if o.get("name") == "LevelWon":
            continue  # the template flow's level-won sequence; a map ends on its own screen
        o = copy.deepcopy(o)
        if o.get("name") == "GameManager":
            for c in o["components"]:
                if c["type"] == "GameManager":
                    c["LevelSelectionSO"] = {"asset": "data/campaign/%s.json" % m["scene"]}
        if o.get("name") == "HUDCanvas":
            # The map's own score label takes the place of the level run's.
            o["children"] = [c for c in o["children"] if c.get("name") != "MaxLives"]
            o["children"].append({
                "name": "ScoreCount", "rect": rect((1, 1), (-300, -36), (360, 40)),
                "components": [{"type": "Text", "text": "", "fontSize": 30,
                                "color": [1, 0.9, 0.55, 1], "alignment": "MiddleCenter",
                                "bold": True, "raycastTarget": False},
                               {"type": "ScoreManager", "scoreText": "SCORE: "}]})
            o["children"].append(text("MapTitle", m["title"], (1, 1), (-300, -70), (360, 28),
                                      font=20, color=(0.85, 0.9, 1, 0.8), bold=False))
            for c in o["children"]:
                if c.get("name") == "Notifications":
                    notice = text("LaunchWarning", "", (0.5, 0.5), (0, 220), (1000, 70),
                                  font=40, color=(1, 0.35, 0.25, 1))
                    notice["active"] = False
                    c["children"].append(notice)
        objects.append(o)
        if o.get("name") == "HUDCanvas":
            # The end screens' panels come to rest on this canvas's centre.
            objects.append(canvas("MenuCanvas", 0))
    win = {"prefab": "prefabs/campaign/StageClearCanvas.prefab.json",
           "components": [{"type": "WinManager", "NextScene": next_scene}]}
    failed = {"prefab": "prefabs/campaign/MissionFailedCanvas.prefab.json"}
    # The screens wake before the level manager builds the map, as the HUD does.
    at = next(i for i, o in enumerate(objects) if o.get("name") == "GameManager")
    objects[at:at] = [win, failed]
    return {"objects": objects}


# ---- the scenes around the maps -----------------------------------------------------------------
def camera(position, rotation, clear=(0.1, 0.12, 0.15)):
    return {"name": "Main Camera", "tag": "MainCamera",
            "transform": {"position": position, "rotation": rotation},
            "components": [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 500,
                            "clearFlags": "SolidColor", "backgroundColor": list(clear) + [1]},
                           {"type": "AudioListener"}]}


def sun(rotation, intensity=1.1):
    return {"name": "Sun", "transform": {"rotation": rotation},
            "components": [{"type": "Light", "lightType": "Directional", "color": [1, 0.95, 0.85],
                            "intensity": intensity, "shadows": "Soft"}]}


def main_scene():
    maps = []
    for k, m in enumerate(MAPS):
        x = -450 + k * 300
        b = button("map%d" % (k + 1), "MAP %d" % (k + 1), (0.5, 0.5), (x, 40), (260, 150),
                   "/LevelLoader", "LoadLevel%d" % (k + 1), color=(0.16, 0.2, 0.26, 0.92), font=40)
        b["children"][0]["rect"] = rect((0, 0), (0, 20), (0, -40), anchor_max=(1, 1))
        b["children"].append(text("Name", m["title"], (0.5, 0), (0, 26), (250, 34), font=20,
                                  color=(1, 0.8, 0.4, 1)))
        maps.append(b)
    return {"objects": [
        {"name": "OnLevelLoadCleanUp", "components": [{"type": "OnLevelLoadCleanUp"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        camera([0, 14, -30], [14, 0, 0], clear=(0.55, 0.65, 0.8)),
        sun([45, -35, 0]),
        {"prefab": "prefabs/backdrops/Mountains.prefab.json"},
        canvas("MenuCanvas", 5, children=[
            {"name": "Shade", "rect": STRETCH,
             "components": [{"type": "Image", "color": [0.02, 0.03, 0.05, 0.45]}]},
            text("Title", "CAMPAIGN", (0.5, 1), (0, -70), (900, 90), font=72,
                 color=(1, 0.82, 0.3, 1)),
            text("Subtitle", "Four maps. Beat one to open the next.", (0.5, 1), (0, -130),
                 (900, 40), font=26, bold=False, color=(0.9, 0.92, 0.95, 1)),
            *maps,
            {"name": "continued", "rect": rect((0.5, 0.5), (0, -80), (900, 40)),
             "components": [{"type": "Text", "text": "CAMPAIGN COMPLETE - EVERY MAP STAYS OPEN",
                             "fontSize": 26, "color": [0.55, 1, 0.55, 1],
                             "alignment": "MiddleCenter", "bold": True, "raycastTarget": False}]},
            {"name": "HStext", "rect": rect((0.5, 0.5), (0, -130), (900, 40)),
             "components": [{"type": "Text", "text": "", "fontSize": 28, "color": [1, 0.9, 0.55, 1],
                             "alignment": "MiddleCenter", "bold": True, "raycastTarget": False},
                            {"type": "ScoreManager", "scoreText": "SCORE: ", "score": 0}]},
            button("IntroButton", "BRIEFING", (0.5, 0), (-170, 80), (300, 66), "/LevelLoader",
                   "LoadCutscene", color=(0.25, 0.3, 0.36, 0.95)),
            button("BackButton", "BACK", (0.5, 0), (170, 80), (300, 66), "/LevelLoader",
                   "LoadMenu", color=(0.25, 0.3, 0.36, 0.95)),
        ]),
        {"name": "LevelLoader", "components": [{"type": "LevelLoader"}]},
        {"name": "GameCompletionManager", "components": [{"type": "GameCompletionManager"}]},
        {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
    ]}


def cutscene_scene():
    # A fly-by across the menu's desert, framed as the menu frames its backdrops.
    heli = {"name": "FlyingHeli", "transform": {"position": [-34, 9, -6], "rotation": [0, 90, 0]},
            "components": [{"type": "LinearMove2", "stopTimer": 30, "speed": [0, 0.15, 6]}],
            "children": [{"prefab": "prefabs/player/Heli1Preview.prefab.json"}]}
    cam = camera([0, 14, -30], [18, 0, 0], clear=(0.8, 0.72, 0.58))
    cam["components"].append({"type": "LinearMove2", "stopTimer": 30, "speed": [0, 0, 1.2]})
    line = lambda name, words, y, delay, size=34: text(
        name, words, (0.5, 0), (0, y), (1100, 50), font=size, color=(1, 1, 1, 0),
        extra=[{"type": "TextAlpha", "maxAlpha": 1, "targetColor": [1, 1, 1, 0],
                "fadeinSpeed": 1.5, "delayFadein": delay, "fadeoutSpeed": 1, "delayFadeout": 9}])
    return {"objects": [
        {"name": "OnLevelLoadCleanUp", "components": [{"type": "OnLevelLoadCleanUp"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        cam, sun([45, -35, 0], 1.1),
        {"prefab": "prefabs/backdrops/Desert.prefab.json"},
        heli,
        canvas("CutsceneCanvas", 5, children=[
            {"name": "Band", "rect": rect((0, 0), (0, 150), (0, 300), pivot=(0.5, 0.5),
                                          anchor_max=(1, 0)),
             "components": [{"type": "Image", "color": [0, 0, 0, 0.4], "raycastTarget": False}]},
            line("Line1", "BRIEFING", 330, 0.3, 48),
            line("Line2", "An enemy army holds four maps between us and home.", 270, 1.5, 30),
            line("Line3", "Clear each one. Stop the missile at the canyon.", 228, 3.5, 30),
            line("Line4", "The fortress at the end is guarded by their flagship.", 186, 5.5, 30),
            button("StartButton", "FLY MAP 1", (1, 0), (-190, 60), (300, 64), "/LevelLoader",
                   "LoadLevel1"),
            button("SkipButton", "SKIP", (0, 0), (130, 60), (200, 56), "/LevelLoader", "LoadMain",
                   color=(0.25, 0.3, 0.36, 0.9), font=26),
        ]),
        {"name": "LevelLoader", "components": [{"type": "LevelLoader"}]},
        {"name": "LoadEnding", "components": [{"type": "LoadEnding", "delayLoading": 11}]},
    ]}


def ending_scene():
    # The helicopter flies away over the menu's mountains into the demo-end volume.
    heli = {"name": "HomewardHeli", "tag": "Player",
            "transform": {"position": [0, 9, -14], "rotation": [0, 0, 0]},
            "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "BoxCollider", "isTrigger": False, "size": [3, 2, 5]},
                           {"type": "LinearMove2", "stopTimer": 60, "speed": [0, 0.7, 8]}],
            "children": [{"prefab": "prefabs/player/Heli1Preview.prefab.json"}]}
    return {"objects": [
        {"name": "OnLevelLoadCleanUp", "components": [{"type": "OnLevelLoadCleanUp"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        camera([0, 14, -30], [18, 0, 0], clear=(0.55, 0.65, 0.8)),
        sun([25, -35, 0], 1.0),
        {"prefab": "prefabs/backdrops/Mountains.prefab.json"},
        heli,
        {"name": "DemoEnd", "layer": "Ignore Raycast", "transform": {"position": [0, 20, 90]},
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [60, 60, 6]},
                        {"type": "ExitToMenu"}]},
        canvas("EndingCanvas", 5, children=[
            text("Title", "MISSION ACCOMPLISHED", (0.5, 1), (0, -90), (1100, 90), font=66,
                 color=(1, 0.82, 0.3, 1)),
            text("Line", "All four maps are clear. The squadron flies home.", (0.5, 1),
                 (0, -160), (1100, 44), font=28, bold=False),
            {"name": "HStext", "rect": rect((0.5, 0), (0, 150), (900, 40)),
             "components": [{"type": "Text", "text": "", "fontSize": 28, "color": [1, 0.9, 0.55, 1],
                             "alignment": "MiddleCenter", "bold": True, "raycastTarget": False},
                            {"type": "ScoreManager", "scoreText": "SCORE: "}]},
            button("MainButton", "MAP SELECT", (0.5, 0), (0, 70), (300, 64), "/LevelLoader",
                   "LoadMain", color=(0.25, 0.3, 0.36, 0.95)),
            {"name": "DemoEndFadeImage", "rect": STRETCH,
             "components": [{"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False}]},
        ]),
        {"name": "LevelLoader", "components": [{"type": "LevelLoader"}]},
        {"name": "GameCompletionManager", "components": [{"type": "GameCompletionManager"}]},
    ]}


def main():
    dump("prefabs/maps/parts/LaunchRocket.prefab.json", launch_rocket())
    dump("prefabs/maps/parts/MapEndGate.prefab.json", map_end_gate())
    dump("prefabs/campaign/StageClearCanvas.prefab.json", stage_clear_canvas())
    dump("prefabs/campaign/MissionFailedCanvas.prefab.json", mission_failed_canvas())
    for k, m in enumerate(MAPS):
        dump("prefabs/maps/%s.prefab.json" % m["name"], map_template(m))
        dump("data/campaign/%s.json" % m["scene"],
             {"type": "LevelSelectionSO",
              "levelPrefabs": [{"prefab": "prefabs/maps/%s.prefab.json" % m["name"]}]})
        following = MAPS[k + 1]["scene"] if k + 1 < len(MAPS) else "Ending"
        dump("scenes/%s.scene.json" % m["scene"], map_scene(m, following))
    dump("scenes/Main.scene.json", main_scene())
    dump("scenes/Cutscene.scene.json", cutscene_scene())
    dump("scenes/Ending.scene.json", ending_scene())


if __name__ == "__main__":
    main()
