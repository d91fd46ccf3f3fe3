#!/usr/bin/env python3
"""Writes the 11 daily-quest records and the 12 achievement records under resources/Quest/.

Every record counts something the shipped levels give: chips of the six colours, the three bombs
taps make, stars, levels won, scores, losses, boosters, daily quests claimed, rewarded videos, the
piggy bank. Texts are positions of the language tables (the first 61 entries)."""
import json, os, sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
COIN, ROCKET, BOMB, RAINBOW, HAMMER = 0, 2, 3, 4, 5

def step(require, desc, reward, title=0, icon=""):
    ids = [r[0] for r in reward]
    values = [r[1] for r in reward]
    return {"ScoreRequire": require, "nameIconFormResource": icon, "IDDesc": desc, "IDTitle": title,
            "ValueDesc": [str(require)], "ValueTitle": [], "IDItems": ids, "ValueItems": values}

# (kind, item that counts, task text position, the requirement of EASY, NORMAL, HARD)
MATCH, CREATE, CLEAR, STARS = 0, 1, 2, 3
QUESTS = [
    (MATCH, 11, 33, (40, 90, 160)),   # green
    (MATCH, 12, 34, (40, 90, 160)),   # orange
    (MATCH, 13, 35, (40, 90, 160)),   # yellow
    (MATCH, 14, 36, (40, 90, 160)),   # red
    (MATCH, 15, 37, (40, 90, 160)),   # blue
    (MATCH, 16, 38, (40, 90, 160)),   # purple
    (CREATE, 18, 40, (2, 5, 10)),     # line bombs
    (CREATE, 19, 41, (1, 3, 6)),      # area bombs
    (CREATE, 20, 42, (1, 2, 4)),      # colour bombs
    (CLEAR, 11, 33, (60, 120, 200)),  # green chips cleared by any means (the same count as matched)
    (STARS, 38, 46, (3, 6, 10)),
]
QUEST_REWARDS = [[(COIN, 20)], [(COIN, 40)], [(ROCKET, 1)]]

d = os.path.join(root, "Quest", "DailyQuest", "Decrypt")
os.makedirs(d, exist_ok=True)
for n, (kind, item, desc, req) in enumerate(QUESTS):
    rec = {"TypeQuest": kind, "SpecialType": item, "Type": 0,
           "childs": [step(r, desc, QUEST_REWARDS[i]) for i, r in enumerate(req)]}
    with open(os.path.join(d, f"DailyQuest{n}.json"), "w") as f:
        json.dump(rec, f, indent=1); f.write("\n")

# (kind, where Go leads, title, task text, tier requirements); tiers pay more as they rise.
ACHIEVEMENTS = [
    (0, 0, 1, 2, (5, 10, 20, 30, 40)),             # levels won, the last level won
    (1, 0, 3, 4, (20000, 100000, 300000, 1000000)),  # score over all wins
    (2, 0, 5, 6, (10, 30, 60, 100)),                # stars over all wins
    (3, 0, 7, 8, (3, 5, 10)),                       # losses of one level
    (4, 1, 9, 10, (3, 10, 30, 60)),                 # daily quests claimed
    (5, 2, 11, 12, (1, 5, 15, 40)),                 # rewarded videos watched
    (10, 0, 21, 22, (3, 10, 30, 60)),               # boosters used
    (11, 0, 23, 24, (1,)),                          # a win on the level's last move
    (12, 5, 25, 26, (1,)),                          # the piggy bank opened
    (13, 0, 27, 28, (15,)),                         # a win in fewer than 15 moves
    (0, 0, 1, 2, (60, 80, 100, 125, 150)),          # the long road of levels won
    (2, 0, 5, 6, (150, 250, 350, 450)),             # the long road of stars
]
def tier_reward(i):
    return [(COIN, 50 * (i + 1))] + ([(HAMMER, 1)] if i % 2 == 1 else []) + ([(BOMB, 1)] if i >= 2 else [])

d = os.path.join(root, "Quest", "Achievement", "Mission", "Decrypt")
os.makedirs(d, exist_ok=True)
for n, (kind, go, title, desc, tiers) in enumerate(ACHIEVEMENTS):
    rec = {"Type": kind, "TypeGo": go, "NumberID": n,
           "childs": [step(r, desc, tier_reward(i), title=title) for i, r in enumerate(tiers)]}
    with open(os.path.join(d, f"Achievement{n}.json"), "w") as f:
        json.dump(rec, f, indent=1); f.write("\n")
print(len(QUESTS), "daily quests,", len(ACHIEVEMENTS), "achievements")
