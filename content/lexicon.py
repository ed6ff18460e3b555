"""Reads the two word sources the content is made from, both read-only data that Debian packages:

- WordNet 3.0's noun database (package wordnet-base, /usr/share/wordnet): synsets with their lemmas,
  hypernym/hyponym pointers and glosses, and index.noun's senses of each lemma in frequency order.
- The SCOWL-based word lists (wamerican-small, wamerican, wamerican-large, wamerican-huge, wbritish in
  /usr/share/dict): a word's commonness is the smallest list that holds it (1 = small ... 4 = huge), and
  the British list tells which spellings the two Englishes share.
"""
import os

WORDNET = os.environ.get("TG_WORDNET_DIR", "/usr/share/wordnet")
DICT = os.environ.get("TG_DICT_DIR", "/usr/share/dict")
# Commonness levels, smallest list first.
WORD_LISTS = ["american-english-small", "american-english", "american-english-large", "american-english-huge"]
BRITISH = "british-english"


def need(path, package):
    if not os.path.exists(path):
        raise SystemExit(f"content: {path} is missing; install the Debian package {package} "
                         "(scripts/setup-deps.sh does)")
    return path


class Synset:
    __slots__ = ("offset", "lexfile", "lemmas", "pointers", "gloss")

    def __init__(self, offset, lexfile, lemmas, pointers, gloss):
        self.offset, self.lexfile, self.lemmas, self.pointers, self.gloss = offset, lexfile, lemmas, pointers, gloss


class WordNet:
    """The noun part of WordNet: synsets by offset and each lemma's senses, most frequent first."""

    def __init__(self, directory=WORDNET):
        self.synsets = {}
        with open(need(os.path.join(directory, "data.noun"), "wordnet-base"), encoding="latin-1") as f:
            for line in f:
                if line.startswith("  "):
                    continue  # the licence header
                head, _, gloss = line.partition(" | ")
                fields = head.split()
                count = int(fields[3], 16)
                # A lemma may carry a syntactic marker such as "(a)"; the word is what precedes it.
                lemmas = [fields[4 + 2 * k].split("(")[0] for k in range(count)]
                k = 4 + 2 * count
                pointers = [(fields[k + 1 + 4 * p], fields[k + 2 + 4 * p]) for p in range(int(fields[k]))]
                self.synsets[fields[0]] = Synset(fields[0], int(fields[1]), lemmas, pointers, gloss.strip())
        self.senses = {}
        with open(need(os.path.join(directory, "index.noun"), "wordnet-base"), encoding="latin-1") as f:
            for line in f:
                if line.startswith("  "):
                    continue
                fields = line.split()
                pointer_count = int(fields[3])
                self.senses[fields[0]] = fields[4 + pointer_count + 2:]

    def synset(self, lemma, sense):
        """The synset of a lemma's numbered sense (1 = the most frequent), as in "bird.1"."""
        senses = self.senses.get(lemma.lower())
        if not senses or not 1 <= sense <= len(senses):
            raise SystemExit(f"content: WordNet has no noun sense {lemma}.{sense}")
        return self.synsets[senses[sense - 1]]

    def hyponyms(self, root, instances):
        """The root and every synset below it, breadth first; instances (proper names) when asked."""
        kinds = ("~", "~i") if instances else ("~",)
        order, seen = [root.offset], {root.offset}
        for offset in order:
            for kind, target in self.synsets[offset].pointers:
                if kind in kinds and target not in seen:
                    seen.add(target)
                    order.append(target)
        return [self.synsets[o] for o in order]

    def sense_rank(self, lemma, synset):
        """Which of the lemma's senses the synset is (1 = its most frequent), or None."""
        senses = self.senses.get(lemma.lower(), [])
        return senses.index(synset.offset) + 1 if synset.offset in senses else None

    def first_gloss(self, lemma):
        """The definition of the lemma's first noun sense, without the examples, or None."""
        senses = self.senses.get(lemma.lower())
        if not senses:
            return None
        return self.synsets[senses[0]].gloss.split(';')[0].strip() or None


class Commonness:
    """A word's commonness level, from the size of the smallest word list that holds it exactly."""

    def __init__(self, directory=DICT):
        self.level = {}
        for number, name in enumerate(WORD_LISTS, 1):
            package = "wamerican" + ("" if name == "american-english" else name[len("american-english"):])
            with open(need(os.path.join(directory, name), package), encoding="utf-8", errors="replace") as f:
                for word in f:
                    self.level.setdefault(word.strip(), number)
        with open(need(os.path.join(directory, BRITISH), "wbritish"), encoding="utf-8", errors="replace") as f:
            self.british = {w.strip() for w in f}

    def of(self, word):
        """1 (most common) to 4, or None when no list has the word in exactly this spelling and case."""
        return self.level.get(word)

    def shared(self, word):
        """Whether British English spells the word the same way (so both Englishes see a real word)."""
        return word in self.british
