#!/usr/bin/env python3
"""Writes the golden replay stream from the format's tables, independently of the C++ code.

  replay_golden.py write OUTDIR   -> OUTDIR/golden_raw.bin (serializer stream), golden.rep (gzip)
  replay_golden.py info FILE      -> the inspector's lines for a replay file (gzip or raw)
"""
import gzip
import struct
import sys

OBJ, NUL = 0x51, 0x50


def leb(n):
    out = bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out.append(b | 0x80)
        else:
            out.append(b)
            return bytes(out)


def fstr(s):
    if not s:
        return bytes([NUL])
    b = s.encode("utf-8")
    return bytes([OBJ]) + leb(len(b)) + b


def tagged_str(s):
    return bytes([0x52]) + (bytes([NUL]) if not s else bytes([OBJ]) + fstr(s))


def u16(v): return struct.pack("<H", v)
def i16(v): return struct.pack("<h", v)
def i32(v): return struct.pack("<i", v)
def f32(v): return struct.pack("<f", v)


def param(p):
    kind, v = p
    if kind == "null": return bytes([NUL])
    if kind == "i32": return bytes([0x53]) + i32(v)
    if kind == "u16": return bytes([0x58]) + u16(v)
    if kind == "byte": return bytes([0x59, v])
    if kind == "bool": return bytes([0x5A, 1 if v else 0])
    if kind == "f32": return bytes([0x5D]) + f32(v)
    if kind == "str": return tagged_str(v)
    if kind == "vec3": return bytes([0x5F]) + b"".join(f32(c) for c in v)
    if kind == "path":
        id_parent, root, child = v
        return (bytes([OBJ]) + fstr("RecordObjectPath,replay") + u16(id_parent) + fstr(root) +
                bytes([len(child)]) + bytes(child))
    raise ValueError(kind)


def params(ps): return bytes([len(ps)]) + b"".join(param(p) for p in ps)


# Bodies by class (kind numbers of tags_type in brackets).
def ev_single(k): return bytes([k])                                   # [2]
def ev(k, ps): return bytes([k]) + params(ps)                         # [1]
def oev_single(i, k): return u16(i) + bytes([k])                      # [5]
def oev(i, k, ps): return u16(i) + bytes([k]) + params(ps)            # [3]
def oev_byte(i, k, v): return u16(i) + bytes([k, v])                  # [4]
def oev_fill(i, v): return u16(i) + bytes([v])                        # [6]
def oev_slider(i, v): return u16(i) + bytes([v])                      # [8]


def oev_setparent(i, parent, p, r, s):                                # [7]
    return u16(i) + u16(parent) + b"".join(f32(c) for c in p) + bytes(r) + b"".join(f32(c) for c in s)


LIST_ORDER = ["events", "events_single", "object_events", "object_events_single", "object_events_byte",
              "object_events_fillamount", "object_events_slidervalue", "object_events_setparent"]
KIND_LIST = {1: "events", 2: "events_single", 3: "object_events", 4: "object_events_byte",
             5: "object_events_single", 6: "object_events_fillamount", 7: "object_events_setparent",
             8: "object_events_slidervalue"}


def frame(index, time, evs, pos, rot, scl):
    """evs: (kind, body) in the order they were added."""
    lists = {name: [] for name in LIST_ORDER}
    tags, tags_type, last = [], [], 0
    for n, (kind, body) in enumerate(evs):
        if kind != last:
            tags.append(n)
            tags_type.append(kind)
            last = kind
        lists[KIND_LIST[kind]].append(body)
    out = u16(index) + f32(time)
    for name in LIST_ORDER:
        out += bytes([OBJ]) + i32(len(lists[name])) + b"".join(bytes([OBJ]) + b for b in lists[name])
    out += bytes([OBJ]) + i32(len(tags)) + b"".join(bytes([0x58]) + u16(t) for t in tags)
    out += bytes([OBJ]) + i32(len(tags_type)) + b"".join(bytes([0x59, t]) for t in tags_type)
    out += bytes([OBJ]) + i32(len(pos)) + b"".join(bytes([OBJ]) + u16(i) + i16(x) + i16(y) + i16(z)
                                                 for i, x, y, z in pos)
    out += bytes([OBJ]) + i32(len(rot)) + b"".join(bytes([OBJ]) + u16(i) + bytes([x, y, z, w])
                                                 for i, x, y, z, w in rot)
    out += bytes([OBJ]) + i32(len(scl)) + b"".join(bytes([OBJ]) + u16(i) + i16(x) + i16(y) + i16(z)
                                                 for i, x, y, z in scl)
    return out


def golden():
    f1 = frame(1, 0.0, [
        (2, ev_single(5)),                                                     # FightStart
        (1, ev(2, [("u16", 30001), ("path", (0, "Battle", [5, 2]))])),         # CacheObject
        (7, oev_setparent(30001, 7, (1.5, -2.0, 3.25), (0, 0, 0, 125), (1.0, 1.0, 1.0))),
        (2, ev_single(8)),                                                     # InitOver
    ], [(30001, 300, -20, 650)], [(30001, 0, 62, 0, 131)], [(30001, 25, 25, 25)])
    f2 = frame(2, 0.5, [
        (4, oev_byte(30001, 10, 1)),                                           # AnimatorPlay
        (3, oev(30001, 19, [("i32", 1200), ("bool", True), ("f32", 0.5), ("str", "a"), ("null", None)])),
        (6, oev_fill(30001, 128)),
        (8, oev_slider(30001, 255)),
        (5, oev_single(30001, 1)),                                             # Enable
        (1, ev(14, [("str", ""), ("byte", 7), ("vec3", (1.0, 2.0, 3.0))])),     # PlaySound
    ], [], [], [])
    body = (fstr("v3") + fstr("1.0.7") + fstr("g42") + i32(3) + fstr("2026-12-27 10:00:00") + fstr("Map11") +
            u16(2) + f32(0.5) + bytes([OBJ]) + i32(2) + bytes([OBJ]) + f1 + bytes([OBJ]) + f2)
    return bytes([OBJ]) + body + bytes([0x1E])


# --- decoding, for the inspector's lines

GLOBAL = ("Scene AllocObject CacheObject RecyleObject AllocObjectOver FightStart End LoadObject InitOver "
          "NewGameObject TimeScale BattleFlyFont BattleSkillKill TempPrefab PlaySound AudioCenterPlay "
          "StartFightDJS ResetStopDJS UpdateSliderFullValue UpdateAliveSoldiers UpdateHeroDead UpdateMorale "
          "UpdateNormalMorale UpdateHeroHp HideFightCDMask UpdateHeroSkillIcon BattleApplyIntervalSkill "
          "UpdateTeamSkillRelaseCount FightBattleBroadcast FightGodUpdateActiveEnergy RefreshGodSkillMorale "
          "UpdateHeroHpByGodEnemy RefreshGodHeroActive UpdateGodHeroCdTime HudPasstive2UI").split()
OBJECT = ("SetParent Enable Disable Destroy AvatorAnimation AvatorSetInstance AvatorTryRemove "
          "AvatorToggleTimeScale AvatorPause AvatorResume AnimatorPlay AnimatorSpeed AnimatorSetTrigger "
          "AnimatorSetBool AnimatorCrossFade AnimatorResetTrigger AnimatorUpdateMode CameraTarget UpdateObject "
          "HudDamage HudPasstive SliderValue UIHPPostion SetEnemyTexture SetEnemyMaterial ParticleUnscale "
          "RectOffset SetSprite FillAmount EffectMaterial Follow TeamSkillStart Frozen FrozenOver "
          "OnChangeTexture Landification LandificationOver ParticlePlay ParticlePlayAll RectOffset2 "
          "AutoRoundControl RectPosition RectSize CacheMainMaterial ResetMainMaterial").split()


class Rd:
    def __init__(self, b): self.b, self.o = b, 0
    def take(self, n):
        v = self.b[self.o:self.o + n]
        assert len(v) == n, "truncated"
        self.o += n
        return v
    def u8(self): return self.take(1)[0]
    def u16(self): return struct.unpack("<H", self.take(2))[0]
    def i32(self): return struct.unpack("<i", self.take(4))[0]
    def f32(self): return struct.unpack("<f", self.take(4))[0]
    def leb(self):
        n, s = 0, 0
        while True:
            b = self.u8()
            n |= (b & 0x7F) << s
            s += 7
            if not b & 0x80: return n
    def fstr(self):
        if self.u8() == NUL: return ""
        return self.take(self.leb()).decode("utf-8")


PRIM = {0x53: 4, 0x54: 4, 0x55: 8, 0x56: 8, 0x57: 2, 0x58: 2, 0x59: 1, 0x5A: 1, 0x5C: 8, 0x5D: 4, 0x5E: 8,
        0x5F: 12, 0x60: 16, 0x61: 16, 0x62: 16, 0x63: 16}


def skip_params(r):
    for _ in range(r.u8()):
        t = r.u8()
        if t == NUL: continue
        if t == 0x52:
            if r.u8() != NUL: r.fstr()
        elif t in PRIM: r.take(PRIM[t])
        elif t == 0x5B: r.take(1)  # ASCII char only in our files
        elif t == OBJ:
            assert r.fstr() == "RecordObjectPath,replay"
            r.u16(); r.fstr(); r.take(r.u8())
        else: raise ValueError("tag %d" % t)


def info(data):
    if data[:2] == b"\x1f\x8b": data = gzip.decompress(data)
    r = Rd(data)
    assert r.u8() == OBJ
    out = ["version: " + r.fstr(), "version2: " + r.fstr(), "game_Id: " + r.fstr(), "round: %d" % r.i32(),
           "at: " + r.fstr(), "scene: " + r.fstr(), "count: %d" % r.u16()]
    t = r.f32()
    out.append("time: " + ("%.7g" % t))
    assert r.u8() == OBJ
    nframes = r.i32()
    keys = [0, 0, 0]
    gl, ob = {}, {}
    for _ in range(nframes):
        assert r.u8() == OBJ
        r.u16(); r.f32()
        for name in LIST_ORDER:
            assert r.u8() == OBJ
            for _ in range(r.i32()):
                assert r.u8() == OBJ
                if name == "events": k = r.u8(); gl[k] = gl.get(k, 0) + 1; skip_params(r)
                elif name == "events_single": k = r.u8(); gl[k] = gl.get(k, 0) + 1
                elif name == "object_events": r.u16(); k = r.u8(); ob[k] = ob.get(k, 0) + 1; skip_params(r)
                elif name == "object_events_single": r.u16(); k = r.u8(); ob[k] = ob.get(k, 0) + 1
                elif name == "object_events_byte": r.u16(); k = r.u8(); r.u8(); ob[k] = ob.get(k, 0) + 1
                elif name == "object_events_fillamount": r.take(3); ob[28] = ob.get(28, 0) + 1
                elif name == "object_events_slidervalue": r.take(3); ob[21] = ob.get(21, 0) + 1
                else: r.take(32); ob[0] = ob.get(0, 0) + 1
        assert r.u8() == OBJ; r.take(3 * r.i32())
        assert r.u8() == OBJ; r.take(2 * r.i32())
        for j, size in enumerate((9, 7, 9)):
            assert r.u8() == OBJ
            n = r.i32(); keys[j] += n; r.take(size * n)
    out.append("frames: %d" % nframes)
    out.append("keys: postions %d, rotations %d, scales %d" % tuple(keys))
    name = lambda table, k: table[k] if k < len(table) else str(k)
    out += ["event %s: %d" % (name(GLOBAL, k), gl[k]) for k in sorted(gl)]
    out += ["object event %s: %d" % (name(OBJECT, k), ob[k]) for k in sorted(ob)]
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    if sys.argv[1] == "write":
        raw = golden()
        with open(sys.argv[2] + "/golden_raw.bin", "wb") as f: f.write(raw)
        with open(sys.argv[2] + "/golden.rep", "wb") as f: f.write(gzip.compress(raw, mtime=0))
    else:
        with open(sys.argv[2], "rb") as f: sys.stdout.write(info(f.read()))
