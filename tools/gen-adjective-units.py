#!/usr/bin/env python3
"""Generates the (adjective, noun) pairs that the UD conversion keeps
together when the noun is a compound part of a later noun, from the UD
English Web Treebank (train split). The output depends on nothing but the
treebank: running it again gives the same bytes.

  tools/gen-adjective-units.py [--ewt TRAIN.conllu] [--wordnet DIR] [--out-dir DIR]

Files written (default folder parser/ud/):
  adjective_noun_units.inc  an adjective right before a common noun that it
      modifies (amod), in small letters, seen at least MIN_PAIR times. The
      conversion otherwise hangs an adjective before a compound part from
      the compound's last noun (authentic meat pies), as the treebank does
      for three adjectives in four; but an adjective that the treebank has
      seen modifying that very noun more often modifies it there too
      (nuclear weapons program, open source projects). On train, by
      document folds of ten, the pairs choose the head of 426 of 510 such
      adjectives, against 384 when every one goes over the compound.
  adjective_noun_collocations.inc  the two-word nouns of WordNet made of
      an adjective and a noun (public housing, white line), as (adjective,
      noun lemma), where the train split has the adjective (ADJ) and the
      noun (NOUN) at all: with the pairs above they choose the head of 441
      of those 510 adjectives (train folds as above).
"""

import os
import sys
from collections import Counter

from ud_tables import arguments, write_table
from sources import read_conllu, read_wn_index  # noqa: E402 (ud_tables puts tools/lexgen on the path)

WORDNET = "/usr/share/wordnet"

MIN_PAIR = 1


def count_pairs(path):
    """Counts of (adjective, noun) forms in small letters, the adjective
    right before the noun and hanging from it as amod."""
    pairs = Counter()
    for sentence in read_conllu(path):
        for token in sentence:
            if token.deprel != "amod" or token.head != token.id + 1 or token.upos != "ADJ":
                continue
            noun = sentence[token.head - 1]
            if noun.upos != "NOUN":
                continue
            pairs[(token.form.lower(), noun.form.lower())] += 1
    return pairs


def listed_pairs(pairs):
    return sorted(key for key, count in pairs.items()
                  if count >= MIN_PAIR and all(part.replace("-", "").replace("'", "").isalpha() for part in key)
                  and all('"' not in part and "\\" not in part for part in key))


def train_words(path):
    """The adjectives (forms in small letters) and nouns (lemmas in small
    letters) of the treebank."""
    adjectives, nouns = set(), set()
    for sentence in read_conllu(path):
        for token in sentence:
            if token.upos == "ADJ":
                adjectives.add(token.form.lower())
            elif token.upos == "NOUN":
                nouns.add(token.lemma.lower())
    return adjectives, nouns


def collocations(wordnet, adjectives, nouns):
    """WordNet's nouns of an adjective and a noun, both in the treebank."""
    wordnet_adjectives = {item.lemma for item in read_wn_index(wordnet, "a")}
    found = set()
    for item in read_wn_index(wordnet, "n"):
        parts = item.lemma.split("_")
        if len(parts) == 2 and parts[0] in wordnet_adjectives and parts[0] in adjectives and parts[1] in nouns:
            found.add((parts[0], parts[1]))
    return sorted(pair for pair in found if all(part.isalpha() for part in pair))


def main():
    args = arguments(__doc__, "gen-adjective-units", extra=[("--wordnet", WORDNET)])
    if args is None:
        return 1
    if not os.path.exists(os.path.join(args.wordnet, "index.noun")):
        print("gen-adjective-units: no WordNet at %s" % args.wordnet, file=sys.stderr)
        return 1
    pairs = listed_pairs(count_pairs(args.ewt))
    out = os.path.join(args.out_dir, "adjective_noun_units.inc")
    write_table(out, "gen-adjective-units", "(adjective, noun) pairs in small letters, sorted.", pairs)
    print("gen-adjective-units: %d pairs written to %s" % (len(pairs), out))
    adjectives, nouns = train_words(args.ewt)
    pairs = collocations(args.wordnet, adjectives, nouns)
    out = os.path.join(args.out_dir, "adjective_noun_collocations.inc")
    write_table(out, "gen-adjective-units", "(adjective, noun lemma) pairs of WordNet's two-word nouns, sorted.", pairs)
    print("gen-adjective-units: %d pairs written to %s" % (len(pairs), out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
