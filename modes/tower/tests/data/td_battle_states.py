#!/usr/bin/env python3
"""Writes td_battle_states.json: tower-defence battle states as the servers' tools write them
(Python's json.dumps), each with what a reader must make of it. Run it again after changing a case:
    python3 td_battle_states.py > td_battle_states.json
"""
import json

RECORD = json.dumps({"Data": {"Damage": 1234.5, "WuShenDamage": 0.0, "Treatment": 10.25, "TakeDamage": 3.0,
                              "InvulnerDamage": 0.0, "FullTreatment": 0.0},
                     "EntityId": 1001, "Degree": 2, "QualityLv": 3, "CampId": 1, "SkinShowId": 0, "ShowType": 0},
                    separators=(",", ":"))


def card(index, hero=1001, **more):
    c = {"index": index, "cardId": "card%d" % hero, "heroId": hero, "heroStar": 1, "modelId": 0, "tkInfo": []}
    c.update(more)
    return c


def sync(towers=(), fightlog=None):
    return json.dumps({"towers": list(towers), "sp_tokens": [], "fightlog": fightlog or {}})


# name, state text, refused, cards read, card levels read, fight records restored, towers read
CASES = [
    ("a whole state", json.dumps({
        "heroIntensifyInfos": [{"heroId": 1001, "intensifyLevel": 3}],
        "playBattleArrays": [card(0), card(1, 1002, modelId=1, tkInfo=[{"tkId": 5, "tkLevel": 2}])],
        "syncHeroStr": sync([{"index": 0, "cardId": "card1001", "heroId": 1001, "heroStar": 1, "hp": 500,
                              "morale": 250, "tomb": 0}], {"1001": RECORD})}), False, 2, 1, 1, 1),
    ("floats where integers stand", json.dumps({
        "heroIntensifyInfos": [{"heroId": 1001.0, "intensifyLevel": 2}, {"heroId": 1002, "intensifyLevel": 2.5}],
        "playBattleArrays": [card(0.0), card(1, heroStar=1.0), card(1, modelId=1e0), card(1)],
        "syncHeroStr": sync([{"index": 0, "heroId": 1001, "hp": 499.9, "morale": 0}])}), False, 1, 0, 0, 0),
    ("integers beyond int32", json.dumps({
        "heroIntensifyInfos": [{"heroId": 2 ** 31, "intensifyLevel": 1}, {"heroId": 7, "intensifyLevel": -2 ** 31}],
        "playBattleArrays": [card(2 ** 63), card(-2 ** 31 - 1), card(0, 2 ** 31 - 1), card(1, heroStar=2 ** 64)],
        "syncHeroStr": sync([{"index": 0, "heroId": 1001, "hp": 10 ** 30, "morale": 1}])}), False, 1, 1, 0, 0),
    ("missing members", json.dumps({
        "heroIntensifyInfos": [{"heroId": 1001}, {}],
        "playBattleArrays": [{"index": 0, "heroId": 1001, "heroStar": 1}, {"cardId": "c", "heroId": 1, "heroStar": 1},
                             {"index": 1, "cardId": "c", "heroId": 1001, "heroStar": 1}],
        "syncHeroStr": json.dumps({"towers": [{"index": 1, "heroId": 1001}]})}), False, 1, 0, 0, 0),
    ("members of other kinds", json.dumps({
        "heroIntensifyInfos": {"heroId": 1001, "intensifyLevel": 2},
        "playBattleArrays": [7, "card", None, [1, 2], card("0"), card(0, cardId=1001), card(0, tkInfo={"tkId": 1}),
                             card(0, heroId=True)],
        "syncHeroStr": {"towers": []}}), False, 0, 0, 0, 0),
    ("a sync text that is no JSON", json.dumps({"playBattleArrays": [card(0)], "syncHeroStr": "{\"towers\": ["}),
     False, 1, 0, 0, 0),
    ("a fight log with bad members", json.dumps({"syncHeroStr": sync([], {
        "1001": RECORD, "x1": RECORD, " 12": RECORD, "99999999999": RECORD, "1002": "{bad", "1003": 5,
        "1004": json.dumps({"EntityId": 1.5}), "1005": json.dumps({"Data": {"Damage": "big"}}),
        "1006": json.dumps({"Data": {"Damage": 1e300}}), "-7": json.dumps({})})}), False, 0, 0, 2, 0),
    ("a fight log of another kind", json.dumps({"syncHeroStr": json.dumps({"fightlog": [RECORD]})}),
     False, 0, 0, 0, 0),
    ("an empty object", json.dumps({}), False, 0, 0, 0, 0),
    ("deep nesting", json.dumps({"playBattleArrays": [card(0, tkInfo=[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]])],
                                 "extra": json.loads("[" * 500 + "]" * 500)}), False, 1, 0, 0, 0),
    ("an array", json.dumps([card(0)]), True, 0, 0, 0, 0),
    ("null", json.dumps(None), True, 0, 0, 0, 0),
    ("a number", json.dumps(3), True, 0, 0, 0, 0),
    ("NaN, which JSON does not have", json.dumps({"heroIntensifyInfos": [{"heroId": float("nan"),
                                                                           "intensifyLevel": 1}]}), True, 0, 0, 0, 0),
    ("Infinity", json.dumps({"playBattleArrays": [card(float("inf"))]}), True, 0, 0, 0, 0),
    ("cut short", json.dumps({"playBattleArrays": [card(0)]})[:-3], True, 0, 0, 0, 0),
    ("empty text", "", True, 0, 0, 0, 0),
]

print(json.dumps([{"name": n, "text": t, "refused": r, "cards": c, "levels": l, "records": f, "towers": w}
                  for n, t, r, c, l, f, w in CASES], indent=1, ensure_ascii=False))
