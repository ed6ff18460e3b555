#!/usr/bin/env python3
"""Composes the game's levels from the themed word pools below and writes content/levels.txt and
Resources/catalogue.json (the two must agree; scripts/ci.d/30-content.sh checks that they do).

Each level's words are distinct, upper case and their letters add up to size x size exactly. Within a
category the levels grow from 3x3 to 6x6 (SIZES). The choice is deterministic (fixed seed), and words
not yet used in the category are preferred, so levels repeat words as little as the pools allow.
Run: python3 content/compose_levels.py   (then rebuild the board files with wordboard build).
"""
import json
import os
import random

POOLS = {
    "Animals": """CAT DOG COW PIG HEN OWL FOX BAT EMU YAK ANT BEE ELK APE GOAT LION BEAR WOLF DEER FROG
        DUCK MULE HARE SEAL LAMB MOLE CRAB TOAD SWAN CROW MOUSE HORSE SHEEP TIGER ZEBRA CAMEL LLAMA OTTER
        PANDA KOALA RABBIT MONKEY DONKEY BEAVER TURTLE JAGUAR FERRET PARROT GIRAFFE HAMSTER PENGUIN
        LEOPARD BADGER WALRUS KITTEN PUPPY BUNNY MOOSE EAGLE""",
    "Food": """PIE JAM EGG BUN TEA PEA FIG OAT RICE CAKE SOUP CORN PEAR PLUM LIME KIWI MILK BEAN NUTS
        TOAST BREAD APPLE LEMON MANGO GRAPE PEACH HONEY PASTA PIZZA SALAD CREAM OLIVE MELON CHEESE BUTTER
        CARROT CELERY POTATO CHERRY BANANA COOKIE MUFFIN NOODLE TOMATO ORANGE PEPPER BISCUIT PANCAKE
        YOGURT SPINACH WAFFLE CEREAL BERRY DATE""",
    "Nature": """SUN SKY ELM OAK FOG DEW MUD LOG TREE LEAF ROCK HILL LAKE POND MOSS FERN SAND SNOW RAIN
        WIND STAR SEED ROSE RIVER STONE CLOUD GRASS BEACH FIELD CREEK FLOWER FOREST MEADOW VALLEY CANYON
        DESERT BREEZE PEBBLE SPRING GARDEN JUNGLE TULIP DAISY MAPLE CEDAR TWIG BUSH VINE PETAL STORM
        ACORN BRANCH ROOT PINE""",
    "Home": """BED MAT CUP MUG POT PAN RUG KEY TAP LAMP DOOR SOFA SINK BATH DESK FORK BOWL OVEN SOAP
        VASE ROOF WALL GATE BELL TABLE CHAIR SPOON KNIFE PLATE SHELF TOWEL CLOCK COUCH FRIDGE PILLOW
        CARPET MIRROR WINDOW KETTLE CURTAIN BLANKET TOASTER DRAWER CANDLE BASKET BUCKET HAMMER LADDER
        BROOM STOOL PORCH STAIRS ATTIC CLOSET FENCE""",
    "Sports": """RUN SKI ROW NET GYM BALL GOAL TEAM RACE SWIM GOLF JUMP KICK PASS SHOT DIVE SURF POLO
        PUCK JUDO DARTS COACH SKATE RUGBY TRACK MEDAL SCORE CYCLE RELAY CLIMB PITCH COURT TENNIS SOCCER
        HOCKEY KARATE SPRINT JERSEY HELMET RACKET TROPHY ROWING ARCHERY CRICKET WHISTLE REFEREE STADIUM
        SAILING BASEBALL CHAMPION BOXING SKIING""",
    "Ocean": """SEA BAY EEL COD RAY FIN NET SUB ORCA WAVE TIDE REEF SHIP BOAT CLAM KELP FISH GULL SAIL
        DOCK BUOY TUNA FOAM DEEP MAST DECK SQUID SHARK WHALE CORAL SHELL PEARL DIVER OYSTER SHRIMP ANCHOR
        HARBOR LOBSTER DOLPHIN OCTOPUS SALMON LAGOON SEAWEED MARLIN STARFISH CURRENT ISLAND SEAHORSE
        SAILOR PIRATE""",
    "Space": """ORB RAY SUN MOON STAR MARS DUST VOID GLOW BEAM HALO COMET ORBIT EARTH VENUS PLUTO LUNAR
        SOLAR ALIEN SPACE PROBE BLAST DWARF GIANT FLARE SATURN PLANET ROCKET GALAXY NEBULA METEOR COSMOS
        URANUS CRATER QUASAR PULSAR AURORA LAUNCH JUPITER MERCURY NEPTUNE SHUTTLE GRAVITY ECLIPSE CAPSULE
        MISSION ASTRONAUT TELESCOPE STARDUST SKY""",
    "Music": """HUM DRUM HARP HORN TUBA BASS OBOE SONG TUNE NOTE BEAT BAND BELL LUTE CLAP SING LOUD SOFT
        SOLO DUET ECHO HYMN ALTO PIANO CELLO FLUTE BANJO CHOIR TEMPO CHORD ORGAN OPERA LYRIC DANCE STAGE
        RADIO BUGLE KAZOO MARCH POLKA WALTZ VIOLIN GUITAR RHYTHM MELODY SINGER BALLAD TRUMPET CONCERT
        HARMONY RECORDER""",
}
ICONS = {"Animals": "animals", "Food": "food", "Nature": "nature", "Home": "home", "Sports": "sports",
         "Ocean": "ocean", "Space": "space", "Music": "music"}
SIZES = [3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6]
DAILY_SIZES = [4, 5] * 15
# Word counts per board size: enough words to make a puzzle, few enough to keep them real words.
WORD_COUNTS = {3: (2, 3), 4: (3, 5), 5: (4, 6), 6: (5, 8)}


def compose(pool, target, counts, used, rng):
    """Distinct words of the pool whose lengths add up to target, unused words first."""
    fresh = [w for w in pool if w not in used]
    stale = [w for w in pool if w in used]
    rng.shuffle(fresh)
    rng.shuffle(stale)
    order = [w for w in fresh + stale if len(w) <= target]
    lo, hi = counts

    def search(start, left, chosen):
        if left == 0:
            return list(chosen) if lo <= len(chosen) <= hi else None
        if len(chosen) >= hi:
            return None
        for k in range(start, len(order)):
            w = order[k]
            if len(w) <= left:
                chosen.append(w)
                found = search(k + 1, left - len(w), chosen)
                if found:
                    return found
                chosen.pop()
        return None

    words = search(0, target, [])
    if words is None:
        raise SystemExit(f"no level of {target} letters from the pool")
    used.update(words)
    return words


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    rng = random.Random(20261223)
    lines = ["# The game's levels: BOARD_ID: WORD WORD ... (made by content/compose_levels.py)", ""]
    categories = []
    for name, text in POOLS.items():
        pool = text.split()
        assert len(pool) == len(set(pool)), name
        used = set()
        levels = [compose(pool, n * n, WORD_COUNTS[n], used, rng) for n in SIZES]
        for i, words in enumerate(levels):
            lines.append(f"{name}_{i}: {' '.join(words)}")
        lines.append("")
        categories.append({"name": name, "displayName": name, "description": f"{SIZES[0]}x{SIZES[0]} to "
                           f"{SIZES[-1]}x{SIZES[-1]}", "icon": ICONS[name], "levels": levels})
    everything = sorted({w for text in POOLS.values() for w in text.split()})
    used = set()
    daily = [compose(everything, n * n, WORD_COUNTS[n], used, rng) for n in DAILY_SIZES]
    for i, words in enumerate(daily):
        lines.append(f"DailyPuzzle_{i}: {' '.join(words)}")
    with open(os.path.join(root, "content", "levels.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")
    catalogue = {"startingHints": 3, "adLevelCompleteAmount": 3, "categories": categories,
                 "dailyPuzzle": {"displayName": "Daily Puzzle", "icon": "daily", "levels": daily}}
    with open(os.path.join(root, "Resources", "catalogue.json"), "w") as out:
        json.dump(catalogue, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
