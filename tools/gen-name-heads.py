#!/usr/bin/env python3
"""Generates the table of words that head capitalised compound names, from
the UD English Web Treebank (train split). The output depends on nothing but
the treebank: running it again gives the same bytes.

  tools/gen-name-heads.py [--ewt TRAIN.conllu] [--out-dir DIR]

File written (default folder parser/ud/):
  name_heads.inc  capitalised word forms that end a name of capitalised
      words written as compounds under them (Persian Gulf, Security Council,
      El Paso Energy, Andaman Sea) at least MIN_COMPOUND times and at least
      COMPOUND_RATIO times as often as they end a flat name (a person's name
      or a foreign place name: Saddam Hussein, Sao Paulo). A name ending in
      such a word names a place, body or thing, which the treebank writes as
      a compound headed by its last word. Sorted by bytes.
"""

import os
import sys
from collections import Counter

from ud_tables import arguments, write_table
from sources import read_conllu  # noqa: E402 (ud_tables puts tools/lexgen on the path)

MIN_COMPOUND = 2
COMPOUND_RATIO = 3


def capitalised(text):
    return text[:1].isupper()


def usable(text):
    return text.isascii() and '"' not in text and "\\" not in text


def count_name_ends(path):
    """How often each capitalised form ends a compound name (the word right
    before it is a capitalised compound part of it) and a flat name (it is
    the last flat part of a capitalised head)."""
    compound, flat = Counter(), Counter()
    for sentence in read_conllu(path):
        for token in sentence:
            if not capitalised(token.form):
                continue
            if token.id >= 2:
                before = sentence[token.id - 2]
                if before.head == token.id and before.deprel == "compound" and capitalised(before.form):
                    compound[token.form] += 1
            if token.deprel == "flat" and 0 < token.head < token.id and capitalised(sentence[token.head - 1].form):
                following = sentence[token.id] if token.id < len(sentence) else None
                if following is None or following.deprel != "flat" or following.head != token.head:
                    flat[token.form] += 1
    return compound, flat


def listed_heads(compound, flat):
    return sorted((form for form, count in compound.items()
                   if count >= MIN_COMPOUND and count >= COMPOUND_RATIO * flat[form] and usable(form)),
                  key=lambda form: form.encode("utf-8"))


def main():
    args = arguments(__doc__, "gen-name-heads")
    if args is None:
        return 1
    rows = [(form,) for form in listed_heads(*count_name_ends(args.ewt))]
    out = os.path.join(args.out_dir, "name_heads.inc")
    write_table(out, "gen-name-heads", "capitalised words that head compound names, sorted by bytes.", rows)
    print("gen-name-heads: %d words written to %s" % (len(rows), out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
