;; Contextual lexical rules: a reading that the neighbouring words rule out
;; is deleted, when the word keeps another. They decide auxiliary against
;; copula or main verb, infinitival "to" against the preposition, expletive
;; against adverbial "there", determiner against pronoun, preposition
;; against complementiser or adverb, noun against verb, and a few more.
;; tools/lexgen/readings.py measures them on the treebank: how many readings
;; each rule deletes and how many of those were the treebank's own.

;; Words that are adjectives before a noun (generated from the treebank).
(load "en/prenominal.lsp")

;; Readings, on a lexical item.
(defun verb-item () (comp (att) (contain syn (cat) (attvec syn ((cat v))))))
(defun lexical-verb-item ()
  (comp (att) (and (contain syn (cat) (attvec syn ((cat v)))) (not (defined syn (node))))))
(defun base-verb-item ()
  (comp (att) (and (contain syn (cat) (attvec syn ((cat v)))) (strict-unifiable syn (vform) (attvec syn ((vform base)))))))
(defun participle-item ()
  (comp (att) (and (contain syn (cat) (attvec syn ((cat v)))) (strict-unifiable syn (vform) (attvec syn ((vform ing en)))))))
(defun past-participle-item ()
  (comp (att) (and (contain syn (cat) (attvec syn ((cat v)))) (strict-unifiable syn (vform) (attvec syn ((vform en)))))))
(defun aux-item () (comp (att) (contain syn (node) (attvec syn ((node VB))))))
(defun cop-item () (comp (att) (contain syn (node) (attvec syn ((node VBE))))))
(defun adverb-item () (comp (att) (contain syn (node) (attvec syn ((node Adv))))))
(defun part-item () (comp (att) (contain syn (node) (attvec syn ((node Part))))))
(defun interjection-item () (comp (att) (contain syn (node) (attvec syn ((node Intj))))))
(defun punctuation-item () (comp (att) (contain syn (node) (attvec syn ((node Punc))))))
(defun symbol-item () (comp (att) (contain syn (node) (attvec syn ((node U))))))
(defun num-item () (comp (att) (contain syn (node) (attvec syn ((node Num))))))
(defun pronoun-item () (comp (att) (contain syn (pron) (+pron))))
(defun noun-item ()
  (comp (att) (and (contain syn (cat) (attvec syn ((cat n)))) (not (defined syn (node))) (not (contain syn (pron) (+pron))))))
(defun singular-noun-item ()
  (comp (att) (and (contain syn (cat) (attvec syn ((cat n)))) (not (defined syn (node))) (not (contain syn (pron) (+pron)))
                   (contain syn (num) (attvec syn ((num sg)))))))
(defun adjective-item () (comp (att) (and (contain syn (cat) (attvec syn ((cat a)))) (not (defined syn (node))))))
(defun determiner-item () (comp (att) (contain syn (cat) (attvec syn ((cat d))))))
(defun nominal-item () (or (noun-item) (num-item) (adjective-item)))
(defun object-pronoun-item ()
  (comp (att) (and (contain syn (pron) (+pron)) (strict-unifiable syn (case) (attvec syn ((case acc gen)))))))
(defun conjunction-item () (comp (att) (contain syn (cat) (attvec syn ((cat j))))))
(defun preposition-item () (comp (att) (contain syn (node) (attvec syn ((node Prep))))))
(defun complementiser-item () (comp (att) (contain syn (cat) (attvec syn ((cat c))))))
(defun nominative-item () (comp (att) (and (contain syn (pron) (+pron)) (contain syn (case) (attvec syn ((case nom)))))))
(defun function-word-item ()
  (comp (att) (or (contain syn (node) (attvec syn ((node Punc)))) (contain syn (node) (attvec syn ((node Prep))))
                  (contain syn (cat) (attvec syn ((cat j)))) (contain syn (cat) (attvec syn ((cat c)))))))

;; Words, on a word.
(defun hyphen-prefix ()
  (in ("e" "E" "non" "Non" "re" "Re" "co" "Co" "pre" "Pre" "mid" "Mid" "anti" "Anti" "over" "Over" "post" "Post" "pro" "Pro" "multi" "Multi" "ex" "Ex" "sub" "Sub" "semi" "Semi" "counter" "Counter" "neo" "Neo" "cross" "Cross" "micro" "Micro" "socio" "Socio" "intra" "Intra")))
(defun letters-only () (reg-match "^[A-Za-z]+$"))
(defun negation-word () (in ("not" "n't" "'t" "nt" "never" "n’t" "’t")))

;; Words after which "to" opens an infinitive (want to go, in order to,
;; asked them to), seldom a preposition phrase, where a verb can follow.
(defun infinitive-taker-word ()
  (in ("have" "has" "had" "having" "want" "wants" "wanted" "wanting" "need" "needs" "needed" "able" "unable" "trying"
       "try" "tries" "tried" "willing" "seem" "seems" "seemed" "how" "decide" "decided" "decides" "plan" "plans"
       "planned" "planning" "hope" "hoped" "hoping" "wish" "ought" "supposed" "afford" "managed" "refuse" "refused"
       "expect" "expected" "continue" "continued" "started" "begin" "began" "allowed" "like" "love" "hate" "glad"
       "happy" "easy" "hard" "difficult" "likely" "unlikely" "chose" "choose" "forget" "forgot" "remember" "tend"
       "going" "Going" "order" "meant" "used" "way" "me" "us" "him" "them" "you")))

;; The neighbours of a match: some reading of the word before it (of the
;; second word after it) satisfies TEST; every reading of the word before
;; (after) it satisfies TEST.
(defmacro preceded-by (test) (exist-lexitem (int -1) (comp (low) (-1)) test))
(defmacro only-preceded-by (test) (and (preceded-by (t)) (not (preceded-by (not test)))))
(defmacro second-after (test) (exist-lexitem (comp (high) (+1) (+1)) (comp (high) (+1) (+1)) test))
(defmacro only-followed-by (test) (and (followed-by (t)) (not (followed-by (not test)))))

;; (some reading of the third word after it)
(defmacro third-after (test) (exist-lexitem (comp (high) (+1) (+1) (+1)) (comp (high) (+1) (+1) (+1)) test))

;; Where a finite auxiliary may come before its subject: at the start, after
;; a wh-word, "as", "so", "than", "nor", a conjunction, punctuation, an
;; adverb or a participle (Have you seen..., as does he, Attached is...),
;; and "only", which may also read as an adjective (Not only did he ...,
;; Only then did we ...).
(defun inversion-possible ()
  (or (not (preceded-by (t)))
      (preceded-by-word (in ("what" "where" "how" "why" "when" "who" "which" "whom" "as" "so" "than" "nor" "neither" "only" "Only")))
      (preceded-by (or (conjunction-item) (punctuation-item) (participle-item)))
      (only-preceded-by (adverb-item))))

;; The word before reads only as an adverb, an auxiliary or a verb (or is
;; "to"), or there is none: a noun-or-verb word here is a verb.
(defun verbal-left ()
  (or (not (preceded-by (t)))
      (and (not (preceded-by (comp (att) (or (contain syn (cat) (attvec syn ((cat n))))
                                              (contain syn (cat) (attvec syn ((cat d))))
                                              (contain syn (cat) (attvec syn ((cat j))))
                                              (contain syn (cat) (attvec syn ((cat c))))
                                              (and (contain syn (cat) (attvec syn ((cat a)))) (not (defined syn (node))))
                                              (not (defined syn (cat)))))))
           (or (not (preceded-by (preposition-item))) (preceded-by-word (str= "to"))))))

(def-rules english-rules
  ;; "you" or "there" as a determiner stands for "your" or "their" (update
  ;; you database, taking there money): only after a word that may be a
  ;; preposition or a main verb and is no auxiliary or "thank" (nor, for
  ;; "there", a preposition of place: in there), before a word that may be
  ;; a common noun and is no function word, pronoun, number, auxiliary,
  ;; adverb, participle, time word or word of a group (you guys, there
  ;; today, sat there looking). Elsewhere the reading goes, before any
  ;; other rule asks whether a neighbour may be a determiner.
  (possessive-you-or-there :act-on-all-matches
    (lexitem (and (comp (root) (in ("you" "there"))) (determiner-item) (not (no-alternative (not (determiner-item))))))
    (when (not (and (preceded-by (or (preposition-item) (lexical-verb-item)))
                    (not (preceded-by (or (aux-item) (cop-item))))
                    (not (preceded-by-word (in ("thank" "Thank" "THANK")))) (followed-by (noun-item))
                    (not (followed-by (or (pronoun-item) (determiner-item) (function-word-item) (num-item) (aux-item)
                                          (cop-item) (adverb-item) (participle-item))))
                    (not (and (comp (litem) (comp (root) (str= there)))
                              (preceded-by-word (in ("in" "out" "over" "up" "down" "from" "around" "near" "back" "under"
                                                     "through" "inside" "outside")))))
                    (not (followed-by-word (in ("guys" "people" "folks" "lot" "lots" "plenty" "thousands" "hundreds"
                                                "today" "tomorrow" "yesterday" "tonight" "time" "last" "next" "now"
                                                "year" "years" "day" "days" "week" "weeks" "month" "months"))))))
      (delete (litem))))
  ;; Where "there" keeps that reading it is neither an adverb of the noun
  ;; after it nor an expletive, which no verb or preposition takes.
  (there-possessive-only :act-on-all-matches
    (lexitem (and (comp (root) (str= there)) (or (adverb-item) (pronoun-item)) (not (no-alternative (determiner-item)))))
    (delete (litem)))
  ;; Right after a form of "get", a word that is an adjective or a past
  ;; participle is the participle, "get" its passive auxiliary (get married,
  ;; can get certified): train has 38 participles there to 16 adjectives.
  ;; The words it has as those adjectives stay as they are (get involved,
  ;; tired, lost, used to), and so does "rid" (get rid of: an adjective in
  ;; all 4 of its uses).
  (participle-after-get :act-on-all-matches
    (seq :front-to-back (word (in ("get" "gets" "got" "gotten" "getting" "Get" "Got" "Getting")))
         (lexitem (and (adjective-item) (not (no-alternative (past-participle-item)))
                       (not (comp (surform) (in ("involved" "stuck" "lost" "done" "depressed" "excited" "scared" "dehydrated"
                                                 "confused" "used" "tired" "infected" "offended" "rid")))))))
    (delete (comp ($ 2) (litem))))
  ;; "'s" right after "let" is "us", its object (let's go): every other
  ;; reading goes there; elsewhere the parser chooses among the readings.
  (lets-us :act-on-all-matches
    (lexitem (and (comp (surform) (in ("'s" "’s" "s" "'S" "’S" "S"))) (not (pronoun-item))
                  (not (no-alternative (pronoun-item)))))
    (when (preceded-by-word (in ("let" "Let" "LET"))) (delete (litem))))
  ;; "to" before a word that cannot be a bare verb (nor punctuation, nor an
  ;; adverb: to really go) is a preposition. Both readings stay before a
  ;; prefix that a hyphen joins to its word later (to e-mail, to re-read).
  (to-before-non-verb :act-on-all-matches
    (lexitem (and (comp (root) (str= to)) (aux-item) (not (no-alternative (not (aux-item))))))
    (when (and (followed-by (t)) (not (followed-by (base-verb-item))) (not (followed-by (punctuation-item)))
               (not (followed-by (adverb-item))) (not (followed-by-word (in ("be" "not" "never"))))
               (not (followed-by-word (hyphen-prefix))))
      (delete (litem))))
  ;; A form of "be" before a participle is an auxiliary (also before one
  ;; that may be an adjective: keeping the copula there for "was
  ;; interested" loses more parses than it gains); before anything that is
  ;; neither participle, adverb, "to" nor a quote it heads its clause,
  ;; unless it may stand before its subject (Are the figures...).
  (be-auxiliary-or-copula :act-on-all-matches
    (lexitem (and (comp (root) (str= be)) (or (aux-item) (cop-item))))
    (when (and (followed-by (t)) (not (followed-by-word (negation-word))) (not (followed-by (pronoun-item))))
      (if (followed-by (participle-item))
          (when (comp (litem) (and (cop-item) (not (no-alternative (aux-item))))) (delete (litem)))
          (when (and (comp (litem) (and (aux-item) (not (no-alternative (cop-item))))) (not (followed-by (adverb-item)))
                     (not (followed-by-word (in ("to" "\"" "'" "“" "‘")))) (not (inversion-possible)))
            (delete (litem))))))
  ;; "have" before a past participle (or "not"), also with an adverb
  ;; between (had always opposed), is an auxiliary; before a
  ;; word that is neither adverb nor punctuation, where no subject can
  ;; follow it, a main verb.
  (have-auxiliary-or-verb :act-on-all-matches
    (lexitem (and (comp (root) (in ("have" "has" "had" "having" "'ve" "ve" "haven" "hasn" "hadn")))
                  (or (aux-item) (lexical-verb-item))))
    (cond
      ((followed-by-word (negation-word))
       (when (comp (litem) (and (lexical-verb-item) (not (no-alternative (aux-item))))) (delete (litem))))
      ((followed-by (past-participle-item))
       (when (comp (litem) (and (lexical-verb-item) (not (no-alternative (aux-item))))) (delete (litem))))
      ((and (followed-by (adverb-item)) (second-after (past-participle-item)))
       (when (comp (litem) (and (lexical-verb-item) (not (no-alternative (aux-item))))) (delete (litem))))
      ((and (followed-by (t)) (not (followed-by (adverb-item))) (not (followed-by (punctuation-item)))
            (not (inversion-possible)))
       (when (comp (litem) (and (aux-item) (not (no-alternative (lexical-verb-item))))) (delete (litem))))))
  ;; "do" before "not" is an auxiliary; before neither a bare verb, a
  ;; pronoun, an adverb nor punctuation, where no subject can follow it, a
  ;; main verb.
  (do-auxiliary-or-verb :act-on-all-matches
    (lexitem (and (comp (root) (in ("do" "does" "did" "don" "doesn" "didn")))
                  (or (aux-item) (lexical-verb-item))))
    (cond
      ((followed-by-word (negation-word))
       (when (comp (litem) (and (lexical-verb-item) (not (no-alternative (aux-item))))) (delete (litem))))
      ((and (followed-by (t)) (not (followed-by (base-verb-item))) (not (followed-by (pronoun-item)))
            (not (followed-by (adverb-item))) (not (followed-by (punctuation-item))) (not (inversion-possible)))
       (when (comp (litem) (and (aux-item) (not (no-alternative (lexical-verb-item))))) (delete (litem))))))
  ;; "there" after a preposition of place or direction (in there, out
  ;; there, from there) or after a word that is only a noun (the troops
  ;; there clashed) is the adverb of place, never the expletive: train
  ;; has 55 adverbs there to 2 pronouns. After a noun and before "be" or an
  ;; auxiliary it may open the clause (For years there have been ...).
  (there-adverb-after-place-word :act-on-all-matches
    (lexitem (and (comp (root) (str= there)) (pronoun-item) (not (no-alternative (adverb-item)))))
    (when (or (preceded-by-word (in ("in" "out" "from" "up" "down" "over" "back" "around" "near" "under" "through"
                                     "inside" "outside")))
              (and (only-preceded-by (noun-item))
                   (not (followed-by-word (in ("is" "are" "was" "were" "be" "been" "'s" "s" "’s" "'re" "have" "has" "had"
                                               "will" "would" "can" "could" "should" "may" "might" "must" "seems"
                                               "seem" "seemed" "appears" "appear" "appeared"))))))
      (delete (litem))))
  ;; "there" before "be" or an auxiliary is the expletive; before
  ;; punctuation or a function word, an adverb. Before another verb it may
  ;; be either (troops there clashed with ...).
  (there-expletive-or-adverb :act-on-all-matches
    (lexitem (and (comp (root) (str= there)) (or (adverb-item) (pronoun-item))))
    (cond
      ((or (and (followed-by (verb-item)) (or (followed-by (aux-item)) (followed-by (cop-item))))
           (followed-by-word (in ("'s" "s" "’s"))))
       (when (comp (litem) (and (adverb-item) (not (no-alternative (pronoun-item))))) (delete (litem))))
      ((and (followed-by (t)) (not (followed-by (not (function-word-item)))))
       (when (comp (litem) (and (pronoun-item) (not (no-alternative (adverb-item))))) (delete (litem))))))
  ;; "there" right after a form of "be", before a determiner, a number or
  ;; a pronoun, is the expletive of an inverted clause (is there an
  ;; agenda, was there anyone, are there 2 of them); train: 27 of 28.
  (there-expletive-after-be :act-on-all-matches
    (lexitem (and (comp (root) (str= there)) (adverb-item) (not (no-alternative (pronoun-item)))))
    (when (and (preceded-by-word (in ("is" "are" "was" "were" "Is" "Are" "Was" "Were" "IS" "ARE" "WAS" "WERE")))
               (followed-by (or (determiner-item) (num-item) (pronoun-item)))
               (not (followed-by-word (in ("that" "this" "these" "those" "to")))))
      (delete (litem))))
  ;; A demonstrative agrees in number with its noun: a noun-or-verb word whose
  ;; noun is singular after "these" or "those" (these look fine) is the verb,
  ;; unless a preposition before the demonstrative makes it no subject (of
  ;; these).
  (verb-after-plural-demonstrative :act-on-all-matches
    (lexitem (and (singular-noun-item) (not (no-alternative (lexical-verb-item)))))
    (when (and (preceded-by-word (in ("these" "those")))
               (not (exist-lexitem (int -1) (comp (low) (-1) (-1)) (preposition-item))))
      (delete (litem))))
  ;; A demonstrative before no noun, number or adjective is a pronoun.
  (demonstrative-pronoun :act-on-all-matches
    (lexitem (and (comp (root) (in ("this" "that" "these" "those"))) (determiner-item)
                  (not (no-alternative (not (determiner-item))))))
    (when (not (followed-by (nominal-item))) (delete (litem))))
  ;; "this", "these" or "those" before a word that is only an adjective and
  ;; then a noun is that noun's determiner (this new car, those old
  ;; files): train has 75 determiners there and no pronoun.
  (demonstrative-before-adjective-and-noun :act-on-all-matches
    (lexitem (and (comp (root) (in ("this" "these" "those"))) (pronoun-item) (not (no-alternative (determiner-item)))))
    (when (and (only-followed-by (adjective-item)) (second-after (noun-item))) (delete (litem))))
  ;; "what" or "whatever" before a lower-case word that may be a singular
  ;; noun, and is no plural noun, pronoun, auxiliary, determiner,
  ;; preposition or adverb, is its determiner (what schedule works, what
  ;; time we could meet, what percentage of that); train: about 45
  ;; determiners to 3 pronouns. Before a name it is mostly the pronoun
  ;; (what Bush said), before a plural-or-verb word too (what works).
  ;; ("which" is left out: after a noun or a preposition it is mostly a
  ;; relative pronoun, under which Counterparty submits.)
  (wh-determiner-before-noun :act-on-all-matches
    (lexitem (and (comp (surform) (in ("what" "What" "whatever" "Whatever"))) (pronoun-item)
                  (not (no-alternative (determiner-item)))))
    (when (and (followed-by (singular-noun-item)) (followed-by-word (reg-match "^[a-z]"))
               (not (followed-by (or (pronoun-item) (aux-item) (cop-item) (determiner-item) (preposition-item)
                                     (adverb-item) (and (noun-item) (comp (att) (contain syn (num) (attvec syn ((num pl))))))))))
      (delete (litem))))
  ;; "that" between a word that is only a verb and a singular noun that ends
  ;; its phrase (before punctuation, a preposition or the end) is the
  ;; noun's determiner (make that change., take that deal out, heading that
  ;; way on): train has 25 determiners there to 2 complementisers. Words
  ;; that may be prepositions or adverbs (make that up) are left out.
  (that-determiner-before-noun :act-on-all-matches
    (lexitem (and (comp (surform) (str= "that")) (not (determiner-item)) (not (no-alternative (determiner-item)))))
    (when (and (only-preceded-by (lexical-verb-item)) (followed-by (singular-noun-item))
               (not (followed-by (or (preposition-item) (adverb-item) (pronoun-item))))
               (not (followed-by (comp (surform) (reg-match "^[A-Z]"))))
               (or (not (second-after (t))) (second-after (punctuation-item)) (second-after (preposition-item))))
      (delete (litem))))
  ;; "for" before a pronoun or a name and an infinitive opens a clause with
  ;; its own subject (easy for him to go, time for Pakistan to help): the
  ;; complementiser, not the preposition.
  (for-complementiser :act-on-all-matches
    (lexitem (and (comp (surform) (in ("for"))) (preposition-item) (not (no-alternative (complementiser-item)))))
    (when (and (or (followed-by-word (in ("me" "him" "her" "us" "them" "you" "everyone" "someone" "anyone" "everybody"
                                          "somebody" "anybody" "people")))
                   (followed-by (comp (surform) (reg-match "^[A-Z][a-z]"))))
               (second-after (comp (surform) (str= "to")))
               (exist-lexitem (comp (high) (+1) (+1) (+1)) (comp (high) (+1) (+1) (+1)) (base-verb-item)))
      (delete (litem))))
  ;; Without "to" among the next four words (and not before a verb or
  ;; "what") "for" opens no clause: the preposition (Attached for your
  ;; review is ...; train: about 1,450 prepositions to 10 clause openers).
  (for-preposition-without-infinitive :act-on-all-matches
    (lexitem (and (comp (surform) (in ("for" "For"))) (complementiser-item) (not (no-alternative (preposition-item)))))
    (when (and (followed-by (t)) (not (followed-by (verb-item))) (not (followed-by-word (in ("what" "not"))))
               (not (second-after (comp (surform) (str= "to")))) (not (third-after (comp (surform) (str= "to"))))
               (not (exist-lexitem (comp (high) (+1) (+1) (+1) (+1)) (comp (high) (+1) (+1) (+1) (+1))
                                   (comp (surform) (str= "to")))))
      (delete (litem))))
  ;; "that" after a verb or an adjective and before the start of a clause
  ;; (an article, a subject pronoun, a quantifier, a name) is the
  ;; complementiser (said that the ..., know that both ..., possible that
  ;; you ...): the treebank has nothing else there.
  (complementiser-that-after-verb :act-on-all-matches
    (lexitem (and (comp (root) (str= that)) (not (complementiser-item))
                  (not (no-alternative (complementiser-item)))))
    (when (and (preceded-by (or (verb-item) (adjective-item))) (not (preceded-by (noun-item)))
               (or (followed-by-word (in ("the" "a" "an" "i" "you" "he" "she" "it" "we" "they" "there" "this" "these"
                                          "those" "some" "all" "no" "if" "when" "our" "his" "her" "my" "their" "your"
                                          "both" "many" "most" "each" "every" "any" "one" "around" "nobody" "everyone"
                                          "someone" "somebody" "everybody" "nothing" "everything" "something" "once"
                                          "although" "though" "because" "as" "after" "before" "while" "unless")))
                   (followed-by (comp (surform) (reg-match "^[A-Z][a-z]")))))
      (delete (litem))))
  ;; "like" after a subject pronoun is the verb, except after "you" or
  ;; "it" as the object of a verb or a preposition just before (treats you
  ;; like a friend, talk down to you like they are): the parser chooses.
  (like-after-subject :act-on-all-matches
    (lexitem (and (comp (root) (str= like)) (comp (att) (or (contain syn (node) (attvec syn ((node Prep))))
                                                             (contain syn (cat) (attvec syn ((cat c))))))))
    (when (and (exist-lexitem (int -1) (comp (low) (-1)) (nominative-item))
               (not (and (preceded-by-word (in ("you" "it")))
                         (exist-lexitem (int -1) (comp (low) (-1) (-1))
                                        (or (lexical-verb-item) (preposition-item))))))
      (delete (litem))))
  ;; "like" after a word that is only a noun or only a verb is no verb
  ;; (countries like Malaysia, looked like a doll), nor after a word that may
  ;; be either when no auxiliary, pronoun, adverb or "to" can stand before it
  ;; (hands like Tom, a test like this). Nor is it one after punctuation, an
  ;; object or indefinite pronoun, an adverb that grades a likeness, or a
  ;; form of "be" with or without an adverb between (, like a wall;
  ;; something like this; exactly like the old one; what it is really like):
  ;; train has no verb "like" there. The rule looks at the word "like"
  ;; itself: "likes" and "liked" after a noun are its verb (the cat likes).
  (like-after-noun-or-verb :act-on-all-matches
    (lexitem (and (comp (surform) (in ("like" "Like"))) (lexical-verb-item)
                  (not (no-alternative (not (lexical-verb-item))))))
    (when (or (only-preceded-by (noun-item)) (only-preceded-by (lexical-verb-item))
              (preceded-by (punctuation-item))
              (preceded-by-word (in ("me" "him" "them" "us" "something" "anything" "nothing" "everything" "exactly"
                                     "almost" "always" "forever" "more" "all")))
              (preceded-by-word (in ("is" "was" "are" "were" "be" "been" "being" "am" "'s" "'re" "'m" "’s")))
              (and (preceded-by (adverb-item))
                   (exist-word-in-sentence (comp (low) (-1) (-1)) (comp (low) (-1))
                                           (in ("is" "was" "are" "were" "be" "been" "being" "am" "'s" "'re" "'m" "’s"))))
              (and (preceded-by (or (noun-item) (lexical-verb-item)))
                   (not (preceded-by (or (aux-item) (cop-item) (pronoun-item) (adverb-item))))
                   (not (preceded-by-word (in ("to" "To"))))))
      (delete (litem))))
  ;; "like" opening the sentence is no verb (Like in America, ...; like 4th
  ;; street): train has 11 prepositions and interjections there to 1 verb.
  (like-opening-not-verb :act-on-all-matches
    (lexitem (and (comp (surform) (in ("like" "Like" "LIKE"))) (lexical-verb-item)
                  (not (no-alternative (not (lexical-verb-item))))))
    (when (not (preceded-by (t))) (delete (litem))))
  ;; "like" before "a" or "an" governs the noun phrase: no complementiser
  ;; (treat them like a guest; train has none before an indefinite article).
  (like-before-indefinite-article :act-on-all-matches
    (lexitem (and (comp (root) (str= like)) (complementiser-item) (not (no-alternative (not (complementiser-item))))))
    (when (followed-by-word (in ("a" "an"))) (delete (litem))))
  ;; "am" after a number is the time of day, elsewhere a form of "be".
  (am-time-of-day :act-on-all-matches
    (lexitem (and (comp (root) (str= am)) (noun-item) (not (no-alternative (verb-item)))))
    (when (not (exist-lexitem (int -1) (comp (low) (-1)) (num-item))) (delete (litem))))
  (am-after-number :act-on-all-matches
    (lexitem (and (comp (root) (str= be)) (comp (surform) (str= am)) (not (no-alternative (noun-item)))))
    (when (exist-lexitem (int -1) (comp (low) (-1)) (num-item)) (delete (litem))))
  ;; After an article or a possessive a word is not a finite or bare verb.
  (verb-after-article :act-on-all-matches
    (seq :front-to-back (word (in ("the" "a" "an" "my" "your" "his" "its" "our" "their" "any" "no" "every" "another" "whose" "several" "few" "other" "more" "most")))
         (lexitem (and (lexical-verb-item) (not (participle-item))
                       (not (no-alternative (or (noun-item) (adjective-item)))))))
    (delete (comp ($ 2) (litem))))
  ;; Nor is it one right after a preposition (after work, on show, of
  ;; clutter): the treebank has a finite or bare verb there about once in
  ;; a thousand (kind of see).
  (verb-after-preposition :act-on-all-matches
    (seq :front-to-back (word (in ("of" "in" "on" "at" "for" "with" "from" "by" "about" "after" "before" "into" "through"
                                   "over" "under" "during" "without" "within" "between" "against" "among" "upon" "via"
                                   "per" "behind" "toward" "towards" "since" "until")))
         (lexitem (and (lexical-verb-item) (not (participle-item))
                       (not (no-alternative (or (noun-item) (adjective-item)))))))
    (delete (comp ($ 2) (litem))))
  ;; Nor right after a preposition and a demonstrative or a quantifier
  ;; (in some cases, for each day, at this point): train has a finite or
  ;; bare verb there once in about eighty after these words, mostly after
  ;; "of" (most of these happen) and "like", left out here. "That" is left
  ;; out too: it may open a relative clause there (from that flows all).
  (verb-after-preposition-and-determiner :act-on-all-matches
    (seq :front-to-back (word (in ("in" "on" "at" "for" "with" "from" "by" "about" "after" "before" "into" "through"
                                   "over" "under" "during" "without" "within" "between" "against" "among" "upon" "via"
                                   "per" "toward" "towards" "until" "to" "In" "On" "At" "For" "With" "From" "By"
                                   "After" "Before" "During")))
         (word (in ("this" "these" "those" "some" "each" "any" "This" "These" "Those" "Some" "Each" "Any")))
         (lexitem (and (lexical-verb-item) (not (participle-item))
                       (not (no-alternative (or (noun-item) (adjective-item)))))))
    (delete (comp ($ 3) (litem))))
  ;; After a preposition and "that" a noun-or-verb word is the noun of the
  ;; demonstrative (waiting for that call, on that feel; train: about 60
  ;; nouns to 3 verbs), unless it is a present verb whose noun is plural and
  ;; so cannot follow "that": there "that" opens a relative clause (a vote
  ;; on that opens today, from that flows all).
  (verb-after-preposition-and-that :act-on-all-matches
    (seq :front-to-back (word (in ("in" "on" "at" "for" "with" "from" "by" "about" "after" "before" "into" "through"
                                   "over" "under" "during" "without" "within" "between" "against" "among" "upon" "via"
                                   "per" "toward" "towards" "until" "to" "In" "On" "At" "For" "With" "From" "By"
                                   "After" "Before" "During")))
         (word (in ("that" "That")))
         (lexitem (and (lexical-verb-item) (not (participle-item))
                       (not (comp (att) (and (contain syn (num) (attvec syn ((num sg))))
                                             (strict-unifiable syn (tense) (attvec syn ((tense pres)))))))
                       (not (no-alternative (or (noun-item) (adjective-item)))))))
    (delete (comp ($ 3) (litem))))
  ;; Before "of" and before "was", "were" or "are" a noun-or-verb word is
  ;; the noun (the use of, the fire was): the treebank has a verb there once
  ;; in twenty, nearly always one of the verbs kept out here (think of, what
  ;; they want are).
  (noun-before-of-or-be :act-on-all-matches
    (lexitem (and (lexical-verb-item) (not (participle-item)) (not (no-alternative (noun-item)))
                  (not (comp (root) (in ("think" "know" "speak" "approve" "talk" "hear" "dream" "consist" "do" "say"
                                         "mean" "claim" "need" "matter" "care" "tire" "beware" "rid" "want" "wonder"))))))
    (when (followed-by-word (in ("of" "was" "were" "are"))) (delete (litem))))
  ;; A preposition before a word that is neither verb, adverb nor pronoun
  ;; does not introduce a clause.
  (preposition-not-clause :act-on-all-matches
    (lexitem (and (comp (root) (in ("of" "on" "from" "by" "into" "onto" "upon" "except" "at" "in" "during" "among"
                                    "amongst" "via" "per" "within" "throughout" "toward" "towards" "across" "against")))
                  (complementiser-item) (not (no-alternative (not (complementiser-item))))))
    (when (and (followed-by (t)) (not (followed-by (verb-item))) (not (followed-by (adverb-item)))
               (not (followed-by (pronoun-item))))
      (delete (litem))))
  ;; Nor before "this", "these" or "those", which the rule above lets
  ;; pass as pronouns: the clause would have them as its subject (of this
  ;; lie is ...), where the treebank has the preposition's object 260 times
  ;; to 1.
  (preposition-not-clause-before-demonstrative :act-on-all-matches
    (lexitem (and (comp (root) (in ("of" "on" "from" "by" "into" "onto" "upon" "except" "at" "in" "during" "among"
                                    "amongst" "via" "per" "within" "throughout" "toward" "towards" "across" "against")))
                  (complementiser-item) (not (no-alternative (not (complementiser-item))))))
    (when (followed-by-word (in ("this" "these" "those"))) (delete (litem))))
  ;; A preposition before a determiner, a word that is only a noun or a
;; number, an object pronoun or a name is not an adverb (in the house, on
;; Monday, at 5).
  (preposition-before-determiner :act-on-all-matches
    (lexitem (and (comp (root) (in ("in" "on" "after" "before" "through" "off" "at" "into" "from" "with" "of" "for" "by"
                                    "during" "under" "within" "throughout" "upon" "across" "inside" "outside" "behind"
                                    "beyond")))
                  (adverb-item) (not (no-alternative (not (adverb-item))))))
    (when (or (followed-by (determiner-item)) (only-followed-by (or (noun-item) (num-item)))
              (followed-by-word (in ("me" "him" "her" "us" "them" "it" "you" "this" "that" "these" "those")))
              (followed-by (comp (surform) (reg-match "^[A-Z][a-z]"))))
      (delete (litem))))
  ;; "since" before "then" is the preposition, not an adverb or a
  ;; complementiser (since then we have moved; train: 6 of 6).
  (since-before-then :act-on-all-matches
    (lexitem (and (comp (root) (str= since)) (or (adverb-item) (complementiser-item))
                  (not (no-alternative (preposition-item)))))
    (when (followed-by-word (in ("then"))) (delete (litem))))
  ;; So are "around", "over" and "below" before an article, a demonstrative
  ;; or a possessive (around the streets, over the fence; train: 102
  ;; prepositions to 5 adverbs), and before an object pronoun or a word that
  ;; is only a noun (over them, around noon; train: about 65 to 3). Before a
  ;; number they stay adverbs (over 7 years, around 5 pm).
  (place-preposition-before-article :act-on-all-matches
    (lexitem (and (comp (root) (in ("around" "over" "below"))) (adverb-item)
                  (not (no-alternative (not (adverb-item))))))
    (when (or (followed-by-word (in ("the" "a" "an" "this" "that" "these" "those" "my" "your" "his" "her" "its" "our"
                                     "their" "me" "him" "them" "us" "it" "you")))
              (only-followed-by (noun-item)))
      (delete (litem))))
  ;; After a modal a word that can be a bare verb is one.
  (bare-verb-after-modal :act-on-all-matches
    (seq :front-to-back
         (word (in ("will" "would" "can" "could" "should" "may" "might" "must" "shall" "'ll" "’ll" "'d" "’d" "ll"
                    "cannot")))
         (lexitem (and (or (noun-item) (adjective-item)) (not (no-alternative (base-verb-item))))))
    (delete (comp ($ 2) (litem))))
  ;; After "do", "does" or "did" a noun-or-verb word that may be a bare verb
  ;; is the verb (He did comment, does work): the treebank has a noun there
  ;; about once in thirty. A "do" after "to", a modal or a negation is the
  ;; main verb itself and takes the noun as its object (to do research,
  ;; will do work, not do business).
  (bare-verb-after-do :act-on-all-matches
    (seq :front-to-back
         (word (in ("do" "does" "did" "Do" "Does" "Did")))
         (lexitem (and (noun-item) (not (no-alternative (base-verb-item))))))
    (when (not (comp ($ 1) (preceded-by-word (in ("to" "will" "would" "can" "could" "should" "may" "might" "must"
                                                  "shall" "'ll" "’ll" "'d" "’d" "ll" "cannot" "not" "n't" "n’t" "'t" "’t"
                                                  "never")))))
      (delete (comp ($ 2) (litem)))))
  ;; A noun-or-verb word after an adverb, an auxiliary, "to" or nothing,
  ;; before an object pronoun or an article, is a verb (to help them, just
  ;; read the book).
  (verb-before-object :act-on-all-matches
    (lexitem (and (noun-item) (not (no-alternative (lexical-verb-item))) (not (comp (root) (str= thank)))))
    (when (and (verbal-left) (or (only-followed-by (object-pronoun-item)) (followed-by-word (in ("the" "a" "an")))))
      (delete (litem))))
  ;; After a word that is only an adjective and before a preposition, a
  ;; conjunction, punctuation or the end, a noun-or-verb word is a noun.
  (noun-after-adjective :act-on-all-matches
    (lexitem (and (lexical-verb-item) (not (participle-item))
                  (not (no-alternative (not (and (lexical-verb-item) (not (participle-item))))))))
    (when (only-preceded-by (adjective-item)) (delete (litem))))
  ;; A present bare verb right after a singular noun has no subject it agrees
  ;; with (the wine list, cover letter, post office): a noun-or-verb word
  ;; there is the second noun of a compound, also where the noun may be read
  ;; otherwise but follows an article or a possessive (a light snack), unless
  ;; a verb such as "let" or "make" just before the noun takes a bare verb
  ;; after it (let the dog work), or an auxiliary opens a question with the
  ;; noun as its subject (Did the man leave?, Can a policeman open fire?).
  (noun-after-singular-noun :act-on-all-matches
    (lexitem (and (base-verb-item) (lexical-verb-item)
                  (not (comp (att) (strict-unifiable syn (tense) (attvec syn ((tense past))))))
                  (not (no-alternative (noun-item)))))
    (when (and (preceded-by (singular-noun-item))
               (or (not (preceded-by (not (or (singular-noun-item) (lexical-verb-item)))))
                   (exist-word-in-sentence (comp (low) (-1) (-1)) (comp (low) (-1))
                                           (in ("a" "an" "the" "my" "your" "his" "its" "our" "their" "every" "each"
                                                "another"))))
               (not (exist-word-in-sentence (comp (low) (-1) (-1) (-1)) (comp (low) (-1))
                                            (in ("let" "lets" "letting" "make" "makes" "made" "making" "help" "helps"
                                                 "helped" "helping" "have" "has" "had" "see" "saw" "watch" "hear"
                                                 "heard" "do" "does" "did" "Do" "Does" "Did" "can" "Can" "could" "Could"
                                                 "will" "Will" "would" "Would" "should" "Should" "shall" "Shall" "might"
                                                 "Might" "must" "Must")))))
      (delete (litem))))
  ;; Before punctuation, a conjunction, an auxiliary or the end, a
  ;; plural-or-third-person word right after a singular noun is mostly the
  ;; plural of a compound (cat pictures., air strikes and, wish lists are),
  ;; seldom a verb without object (the money flows.). Not so right after a
  ;; clause opener such as "when", "if" or "as" (when the door opens, as the
  ;; year progresses, ...; train: after "as", 7 such words are verbs and 8
  ;; plural nouns).
  (plural-after-singular-noun :act-on-all-matches
    (lexitem (and (lexical-verb-item) (comp (att) (contain syn (num) (attvec syn ((num sg)))))
                  (comp (att) (strict-unifiable syn (tense) (attvec syn ((tense pres)))))
                  (not (no-alternative (and (noun-item) (comp (att) (contain syn (num) (attvec syn ((num pl))))))))))
    (when (and (preceded-by (singular-noun-item)) (not (preceded-by (not (or (singular-noun-item) (lexical-verb-item)))))
               (or (not (followed-by (t))) (followed-by (or (punctuation-item) (conjunction-item)))
                   (only-followed-by (or (aux-item) (cop-item))))
               (not (exist-word-in-sentence (comp (low) (-1) (-1) (-1)) (comp (low) (-1) (-1))
                                            (in ("when" "When" "if" "If" "because" "while" "While" "once" "unless" "whenever" "how" "where" "as" "As")))))
      (delete (litem))))
  ;; After a word that is only a plural noun and "and" or "or", a word that
  ;; is a plural noun or a verb of a singular subject is the plural noun,
  ;; the second conjunct (nicks or dings, mosques and houses): train has 198
  ;; plural nouns there to 10 such verbs, most of them "is" or "has". Before
  ;; an article, a possessive or an object pronoun it may be the verb and
  ;; stays (tables and pays the bill).
  (plural-noun-after-plural-conjunct :act-on-all-matches
    (lexitem (and (lexical-verb-item) (comp (att) (contain syn (num) (attvec syn ((num sg)))))
                  (comp (att) (strict-unifiable syn (tense) (attvec syn ((tense pres)))))
                  (not (no-alternative (and (noun-item) (comp (att) (contain syn (num) (attvec syn ((num pl))))))))))
    (when (and (preceded-by-word (in ("and" "or")))
               (exist-lexitem (int -1) (comp (low) (-1) (-1)) (t))
               (not (exist-lexitem (int -1) (comp (low) (-1) (-1))
                                   (not (and (noun-item) (comp (att) (contain syn (num) (attvec syn ((num pl)))))))))
               (not (followed-by-word (in ("the" "a" "an" "my" "your" "his" "her" "its" "our" "their" "this" "that"
                                           "these" "those" "me" "him" "us" "them" "it" "you")))))
      (delete (litem))))
  ;; A capitalised word that may be an adjective, between a determiner or a
  ;; possessive and a lower-case word that may be a noun, is the adjective
  ;; of a nationality, a faith or the like (the Iraqi government, an English
  ;; meaning, my Syrian hamster), not a name: train has 168 adjectives there
  ;; to 6 names or nouns.
  (capitalised-adjective-before-noun :act-on-all-matches
    (lexitem (and (comp (surform) (reg-match "^[A-Z][a-z]+$")) (noun-item) (not (no-alternative (adjective-item)))))
    (when (and (or (preceded-by (determiner-item))
                   (preceded-by-word (in ("my" "your" "his" "her" "its" "our" "their" "My" "Your" "His" "Her" "Its" "Our"
                                          "Their"))))
               (followed-by-word (reg-match "^[a-z]+$")) (followed-by (noun-item)))
      (delete (litem))))
  ;; A noun-or-verb word that opens the sentence before a colon is a heading
  ;; or a label (Excerpt:, Questions:, Slope: 0.12), not a verb.
  (noun-as-label :act-on-all-matches
    (lexitem (and (lexical-verb-item) (not (participle-item)) (not (no-alternative (noun-item)))))
    (when (and (not (preceded-by (t))) (followed-by-word (str= ":"))) (delete (litem))))
  ;; A demonstrative agrees in number with its noun: a noun-or-verb word whose
  ;; noun is singular after "these" or "those" (these look fine), or plural
  ;; after "this" (this works), is the verb.
  ;; "has", "does" and "getting" are never nouns (plurals of "ha", "doe",
  ;; the gerund).
  (auxiliary-form-not-noun :act-on-all-matches
    (lexitem (and (comp (surform) (in ("has" "does" "getting"))) (noun-item) (not (no-alternative (not (noun-item))))))
    (delete (litem)))
  ;; "being" is the noun only in a few fixed uses (well-being, a human
  ;; being, a living being); elsewhere it is the -ing form of "be" (being
  ;; able to, by being patient, being treated). Train: 5 nouns in 151, all
  ;; after a hyphen, "of" or a noun.
  (being-not-noun :act-on-all-matches
    (lexitem (and (comp (surform) (in ("being" "Being"))) (noun-item) (not (no-alternative (not (noun-item))))))
    (when (not (preceded-by-word (in ("-" "human" "Human" "well" "living" "supreme"))))
      (delete (litem))))
  ;; "thanks" and "regards" are nouns (Thanks for the link. Regards,).
  (thanks-noun :act-on-all-matches
    (lexitem (and (comp (surform) (in ("thanks" "regards"))) (lexical-verb-item)
                  (not (no-alternative (not (lexical-verb-item))))))
    (delete (litem)))
  ;; "'s" after a word that is only a noun is the possessive marker, unless
  ;; an adverb follows (the car's still there).
  (possessive-after-noun :act-on-all-matches
    (lexitem (and (comp (surform) (in ("'s" "’s" "s"))) (or (aux-item) (cop-item)) (not (no-alternative (part-item)))))
    (when (and (only-preceded-by (noun-item)) (not (followed-by (adverb-item)))) (delete (litem))))
  ;; "'s" after a noun, also one that may be read otherwise (Bush's, Credit's),
  ;; and before a word that is only a noun or a number, or an adjective and a
  ;; noun (India's northeast, Bush's first three), is the possessive marker,
  ;; not "is".
  (possessive-before-noun :act-on-all-matches
    (lexitem (and (comp (surform) (in ("'s" "’s"))) (or (aux-item) (cop-item)) (not (no-alternative (part-item)))))
    (when (and (preceded-by (noun-item)) (not (preceded-by (pronoun-item)))
               (or (only-followed-by (or (noun-item) (num-item)))
                   (and (only-followed-by (adjective-item)) (second-after (noun-item)))))
      (delete (litem))))
  ;; "no" before a word that is only a noun is the determiner.
  (no-determiner :act-on-all-matches
    (lexitem (and (comp (root) (str= no)) (adverb-item) (not (no-alternative (not (adverb-item))))))
    (when (only-followed-by (noun-item)) (delete (litem))))
  ;; After a negation or an adverb such as "just" or "please", a
  ;; noun-or-verb word that can be a bare verb is one.
  (bare-verb-after-adverb :act-on-all-matches
    (seq :front-to-back (word (in ("n't" "n’t" "'t" "’t" "not" "never" "please" "plz" "pls" "Please" "Plz" "just" "also" "ever")))
         (lexitem (and (noun-item) (not (no-alternative (base-verb-item))))))
    (delete (comp ($ 2) (litem))))
  ;; After an auxiliary "have" a past participle is no noun or adjective;
  ;; after an auxiliary "be" a participle is no noun.
  (participle-after-auxiliary :act-on-all-matches
    (lexitem (and (or (noun-item) (adjective-item)) (not (no-alternative (participle-item)))))
    (when (only-preceded-by (aux-item))
      (cond
        ((preceded-by-word (in ("have" "has" "had" "'ve" "’ve" "ve" "having")))
         (when (comp (litem) (not (no-alternative (past-participle-item)))) (delete (litem))))
        ((preceded-by (comp (root) (str= be)))
         (when (comp (litem) (noun-item)) (delete (litem)))))))
  ;; "that" is an adverb only before an adjective, an adverb or a number
  ;; (that much, that far).
  (that-adverb :act-on-all-matches
    (lexitem (and (comp (root) (str= that)) (adverb-item) (not (no-alternative (not (adverb-item))))))
    (when (and (followed-by (t)) (not (followed-by (or (adjective-item) (adverb-item) (num-item))))) (delete (litem))))
  ;; A dash is punctuation, not a symbol, away from numbers and symbols
  ;; (5 - 10, file - name.doc).
  (dash-punctuation :act-on-all-matches
    (lexitem (and (comp (surform) (in ("-" "--"))) (symbol-item) (not (no-alternative (not (symbol-item))))))
    (when (and (not (preceded-by (or (num-item) (symbol-item)))) (not (followed-by (or (num-item) (symbol-item)))))
      (delete (litem))))
  ;; An adjective-or-adverb word before a word that is only a noun is the
  ;; adjective, unless it is one of the usual adverbs (only, even, later
  ;; today).
  (adjective-before-noun :act-on-all-matches
    (lexitem (and (adverb-item) (not (no-alternative (adjective-item)))
                  (not (comp (surform) (in ("only" "even" "later" "earlier" "early" "late" "still" "sometime" "most"
                                            "first" "back" "just" "also" "almost" "nearly" "especially" "much" "more"
                                            "least" "very" "too" "so" "well" "right" "soon" "ago"))))))
    (when (and (only-followed-by (noun-item))
               (not (followed-by-word (in ("today" "tomorrow" "tonight" "yesterday" "morning" "night" "week" "year"
                                           "month")))))
      (delete (litem))))
  ;; "to" before a word that is only a verb, and can be a bare one, is
  ;; infinitival.
  (to-before-bare-verb :act-on-all-matches
    (lexitem (and (comp (root) (str= to)) (preposition-item) (not (no-alternative (not (preposition-item))))))
    (when (and (only-followed-by (verb-item)) (followed-by (base-verb-item))) (delete (litem))))
  ;; Past a negation or an adverb, "be" before a word that is neither
  ;; participle, adverb, pronoun, "to" nor a quote heads its clause (is
  ;; not ready).
  (be-copula-over-adverb :act-on-all-matches
    (lexitem (and (comp (root) (str= be)) (aux-item) (not (no-alternative (cop-item)))))
    (when (and (or (followed-by-word (negation-word)) (only-followed-by (adverb-item)))
               (second-after (t))
               (not (second-after (or (participle-item) (adverb-item) (pronoun-item))))
               (not (exist-word-in-sentence (comp (high) (+1) (+1)) (comp (high) (+1) (+1) (+1))
                                            (in ("to" "\"" "'" "“" "‘"))))
               (not (inversion-possible)))
      (delete (litem))))
  ;; A word written against the negation "'t" is its auxiliary (won't,
  ;; can't, don't): not the verb "won", the noun "can", the verb "don".
  (auxiliary-before-negation-clitic :act-on-all-matches
    (lexitem (and (not (aux-item)) (not (cop-item)) (not (no-alternative (or (aux-item) (cop-item))))))
    (when (followed-by-word (in ("'t" "’t"))) (delete (litem))))
  ;; After a subject pronoun a verb-or-adjective word is the verb (he said).
  (adjective-after-subject-pronoun :act-on-all-matches
    (seq :front-to-back (word (in ("i" "we" "they" "he" "she")))
         (lexitem (and (adjective-item) (not (no-alternative (lexical-verb-item))))))
    (delete (comp ($ 2) (litem))))
  ;; "out" and "as" before "of" are prepositions (out of, as of).
  (preposition-before-of :act-on-all-matches
    (lexitem (and (comp (root) (in ("out" "as"))) (adverb-item) (not (no-alternative (preposition-item)))))
    (when (followed-by-word (in ("of"))) (delete (litem))))
  ;; Quotes (straight or curly) and brackets inside a sentence never block
  ;; a merge: the chart passes over them, and the conversion to UD attaches them. Commas and
  ;; other marks stay: they bound the phrases the chart may join.
  (punctuation-skipped :act-on-all-matches
    (lexitem (and (punctuation-item) (comp (root) (in ("\"" "'" "`" "``" "''" "“" "”" "‘" "(" ")" "[" "]" "-" "--" "*")))))
    (skip (low)))
  ;; A capitalised word inside a sentence that can be a noun or an adjective
  ;; is not a verb (the Dominion Posts website): the treebank writes such
  ;; words as verbs about once in a hundred.
  (capitalised-not-verb :act-on-all-matches
    (lexitem (and (lexical-verb-item) (comp (surform) (reg-match "^[A-Z][a-z]"))
                  (not (no-alternative (or (noun-item) (adjective-item))))))
    (when (and (preceded-by (t))
               (not (preceded-by-word (in ("." "!" "?" ":" ";" "\"" "“" "(" "[" "-" "--" "*" "'" "‘" "..." ">" "|" "/" ")"
                                           "I" "we" "We" "they" "They" "he" "He" "she" "She"))))
               (not (followed-by-word (in ("me" "us" "him" "them")))))
      (delete (litem))))
  ;; After a word that takes an infinitive (want to, have to, able to,
  ;; trying to) "to" is the infinitival marker and a noun-or-verb word after
  ;; it the bare verb (going to party, need to audit).
  (to-after-infinitive-taker :act-on-all-matches
    (lexitem (and (comp (root) (str= to)) (preposition-item) (not (no-alternative (not (preposition-item))))))
    (when (and (preceded-by-word (infinitive-taker-word)) (followed-by (base-verb-item))) (delete (litem))))
  (bare-verb-after-infinitival-to :act-on-all-matches
    (seq :front-to-back (word (infinitive-taker-word)) (word (str= "to"))
         (lexitem (and (or (noun-item) (adjective-item)) (not (no-alternative (base-verb-item))))))
    (delete (comp ($ 3) (litem))))
  ;; "but" is a conjunction, except after "all" or a pronoun such as
  ;; "nothing" (nothing but, anyone but).
  (but-conjunction :act-on-all-matches
    (lexitem (and (comp (root) (str= but)) (preposition-item) (not (no-alternative (not (preposition-item))))))
    (when (not (or (preceded-by (pronoun-item)) (preceded-by-word (in ("all" "last" "anything" "nothing")))))
      (delete (litem))))
  ;; "very", "even" and "far" are adjectives only after a determiner (the
  ;; very man, an even number, the far side).
  (very-adverb :act-on-all-matches
    (lexitem (and (comp (root) (in ("very" "even" "far"))) (adjective-item) (not (no-alternative (adverb-item)))))
    (when (not (preceded-by (determiner-item))) (delete (litem))))
  ;; After a possessive "'s" a noun-or-verb word is no finite or bare verb
  ;; (Bush's claims, Mr. Lay's schedule): the treebank has one there only
  ;; after "let's".
  (noun-after-possessive :act-on-all-matches
    (seq :front-to-back (word (in ("'s" "’s")))
         (lexitem (and (lexical-verb-item) (not (participle-item)) (not (no-alternative (or (noun-item) (adjective-item)))))))
    (when (not (exist-word-in-sentence (comp ($ 1) (low) (-1)) (comp ($ 1) (low)) (in ("let" "Let" "LET"))))
      (delete (comp ($ 2) (litem)))))
  ;; A noun-or-verb word standing alone between punctuation marks other than
  ;; quotes and exclamation marks, or at either end of the sentence, is a
  ;; label or a list item (( Phone ), Note, Regards,), seldom a verb.
  (noun-standing-alone :act-on-all-matches
    (lexitem (and (lexical-verb-item) (not (participle-item)) (not (no-alternative (noun-item)))
                  (not (comp (root) (in ("thank" "please"))))))
    (when (and (or (not (preceded-by (t))) (only-preceded-by (punctuation-item)))
               (or (not (followed-by (t))) (only-followed-by (punctuation-item)))
               (not (preceded-by-word (in ("\"" "“" "”" "'" "‘" "’"))))
               (not (followed-by-word (in ("\"" "“" "”" "'" "‘" "’" "!" "!!" "!?")))))
      (delete (litem))))
  ;; After an article or a possessive, an adjective-or-adverb word before a
  ;; noun, an adjective or a number is the adjective (the next one, my first
  ;; inaugural service), except the degree words (a very good, the most).
  (adjective-after-article :act-on-all-matches
    (seq :front-to-back (word (in ("the" "a" "an" "this" "my" "your" "his" "her" "its" "our" "their" "these" "those"
                                   "every" "each" "another" "The" "A" "An" "This" "My" "Your" "Our" "Their")))
         (lexitem (and (adverb-item) (not (no-alternative (adjective-item)))
                       (not (comp (surform) (in ("very" "most" "more" "pretty" "well" "much" "little" "super"
                                                 "less" "least" "so" "too" "rather" "quite" "really" "fairly")))))))
    (when (and (comp ($ 2) (followed-by (or (noun-item) (adjective-item) (num-item))))
               (not (comp ($ 2) (followed-by (adverb-item)))))
      (delete (comp ($ 2) (litem)))))
  ;; After a degree adverb (very clean, too close) a word that may be an
  ;; adjective is no finite or bare verb.
  (no-bare-verb-after-degree :act-on-all-matches
    (seq :front-to-back (word (in ("very" "too" "extremely" "quite" "pretty" "fairly" "incredibly" "overly" "reasonably"
                                   "Very")))
         (lexitem (and (lexical-verb-item) (not (participle-item)) (not (no-alternative (or (adjective-item) (noun-item)))))))
    (delete (comp ($ 2) (litem))))
  ;; Nor is such a word a noun (very clean, really smart, pretty good):
  ;; train has about 125 adjectives there to 2 nouns, both after "the very"
  ;; (the very beginning), which is left alone.
  (no-noun-after-degree :act-on-all-matches
    (seq :front-to-back (word (in ("very" "too" "extremely" "quite" "pretty" "fairly" "incredibly" "overly" "reasonably"
                                   "really" "super" "Very" "Really" "Pretty" "Too")))
         (lexitem (and (noun-item) (not (no-alternative (adjective-item))))))
    (when (not (comp ($ 1) (preceded-by (determiner-item))))
      (delete (comp ($ 2) (litem)))))
  ;; Between "as" and "as" a word that may be an adjective or an adverb is
  ;; one (as simple as, as soon as, as good as): no noun or verb. Train has
  ;; about 120 such words, none of them a noun or a verb.
  (adjective-between-as-and-as :act-on-all-matches
    (seq :front-to-back (word (in ("as" "As" "AS")))
         (lexitem (and (or (noun-item) (lexical-verb-item)) (not (no-alternative (or (adjective-item) (adverb-item)))))))
    (when (comp ($ 2) (followed-by-word (in ("as"))))
      (delete (comp ($ 2) (litem)))))
  ;; After an adverb in -ly (strongly recommend, currently chairs) a
  ;; noun-or-verb word is the verb: the treebank has a noun there about once
  ;; in fifty.
  (verb-after-ly-adverb :act-on-all-matches
    (lexitem (and (noun-item) (not (no-alternative (and (lexical-verb-item) (not (participle-item)))))))
    (when (and (only-preceded-by (adverb-item)) (preceded-by (comp (surform) (reg-match ".*[a-z]ly$")))
               (not (preceded-by-word (in ("only" "Only")))))
      (delete (litem))))
  ;; A word that may open a clause, right before a subject pronoun, opens
  ;; one (as I know, before I bring, once you got): no adverb or
  ;; preposition reading.
  (complementiser-before-subject :act-on-all-matches
    (lexitem (and (comp (root) (in ("as" "since" "once" "though" "although" "before" "after" "until" "till" "because"
                                    "while" "unless" "if" "than")))
                  (not (complementiser-item)) (not (no-alternative (complementiser-item)))))
    (when (followed-by-word (in ("i" "he" "she" "we" "they" "I" "He" "She" "We" "They")))
      (delete (litem))))
  ;; "as" right before a word that reads only as a verb opens that verb's
  ;; clause (as follows, as shown, as expected): no adverb reading.
  (as-before-a-verb :act-on-all-matches
    (lexitem (and (comp (root) (str= as)) (adverb-item) (not (no-alternative (not (adverb-item))))))
    (when (only-followed-by (lexical-verb-item)) (delete (litem))))
  ;; Nor does "as" before "a" or "an" open a clause: it governs the noun
  ;; phrase (regard it as a sign, as an example; train: 141 of 142).
  (as-before-indefinite-article :act-on-all-matches
    (lexitem (and (comp (root) (str= as)) (complementiser-item) (not (no-alternative (not (complementiser-item))))))
    (when (followed-by-word (in ("a" "an"))) (delete (litem))))
  ;; "including" after a comma governs the noun phrase after it (lost
  ;; everything, including the house): no verb. Train: all 34 such uses
  ;; are prepositions in the treebank's sense (case); elsewhere 4 of 12
  ;; are verbs (as much as including him).
  (including-after-comma :act-on-all-matches
    (lexitem (and (comp (surform) (in ("including" "Including" "INCLUDING"))) (lexical-verb-item)
                  (not (no-alternative (preposition-item)))))
    (when (preceded-by-word (in (","))) (delete (litem))))
  ;; "all" or "both" right after a pronoun that is no subject is a
  ;; pronoun beside it (thank you all, give them all a piece, mix it all
  ;; up): no determiner of the next noun, no adverb. Train: 17 such words
  ;; hang from the pronoun, 7 from a word after it ("you" as subject: you
  ;; all know). Before a definite or possessive determiner it
  ;; stays a predeterminer (gave it all my heart).
  (all-after-object-pronoun :act-on-all-matches
    (lexitem (and (comp (surform) (in ("all" "All" "ALL" "both" "Both"))) (not (pronoun-item))
                  (not (no-alternative (pronoun-item)))))
    (when (and (preceded-by-word (in ("you" "You" "YOU" "us" "them" "THEM" "it" "IT" "'em")))
               (not (followed-by-word (in ("the" "my" "your" "his" "her" "our" "their" "its" "these" "those" "this" "that")))))
      (delete (litem))))
  ;; "about" before a number is an adverb (about $ 20,000).
  (adverb-before-number :act-on-all-matches
    (lexitem (and (comp (root) (str= about)) (preposition-item) (not (no-alternative (adverb-item)))))
    (when (or (only-followed-by (num-item)) (followed-by-word (in ("$" "£" "€"))))
      (delete (litem))))
  ;; "more", "most", "less" and "least" before an adjective that cannot be
  ;; a noun grade it: adverbs (more scarce, most important).
  (degree-adverb-before-adjective :act-on-all-matches
    (lexitem (and (comp (root) (in ("more" "most" "less" "least"))) (adjective-item) (not (no-alternative (adverb-item)))))
    (when (and (followed-by (adjective-item)) (not (followed-by (or (noun-item) (num-item) (determiner-item)))))
      (delete (litem))))
  ;; "most" and "much" before "of" head its phrase as pronouns do (replaced
  ;; most of the windows, much of the work was lost; train: 42 of 43, too
  ;; much of a stretch aside); elsewhere they are no pronouns.
  (quantity-before-of :act-on-all-matches
    (lexitem (and (comp (root) (in ("most" "much"))) (not (pronoun-item)) (not (no-alternative (pronoun-item)))))
    (when (followed-by-word (in ("of"))) (delete (litem))))
  (quantity-pronoun :act-on-all-matches
    (lexitem (and (comp (root) (in ("most" "much"))) (pronoun-item) (not (no-alternative (not (pronoun-item))))))
    (when (not (followed-by-word (in ("of")))) (delete (litem))))
  ;; "as", "about", "along" and "since" before a determiner are no adverbs
  ;; (as a writer, about the facts, since a young age). Right after a
  ;; preposition or "just", "about" before a determiner may be the adverb
  ;; of a measure (for about a week, in about half the time, just about
  ;; every aspect): the parser chooses there (train: 6 adverbs, 1
  ;; preposition).
  (preposition-before-article :act-on-all-matches
    (lexitem (and (comp (root) (in ("as" "about" "along" "since"))) (adverb-item)
                  (not (no-alternative (not (adverb-item))))))
    (when (and (followed-by (determiner-item))
               (not (and (comp (litem) (comp (root) (str= about)))
                         (or (preceded-by-word (in ("just")))
                             (only-preceded-by (or (preposition-item) (complementiser-item) (adverb-item)
                                                   (conjunction-item)))))))
      (delete (litem))))
  ;; "about" before an object pronoun, a wh-word or a word that is only a
  ;; noun governs what follows (think about it, about Enron, all about
  ;; timing): no adverb. Before a number or a determiner it may be one
  ;; (about 10, about a week), and so after "just" or "almost" (just about
  ;; everything). Before a word that may be an adjective too (about Irish
  ;; weather) the parser chooses. Train: 2 adverbs there to about 200
  ;; prepositions.
  (about-preposition :act-on-all-matches
    (lexitem (and (comp (root) (str= about)) (adverb-item) (not (no-alternative (not (adverb-item))))))
    (when (and (not (preceded-by-word (in ("just" "almost" "nearly"))))
               (or (followed-by-word (in ("it" "them" "me" "him" "her" "us" "you" "this" "that" "what" "how" "why"
                                          "which" "whom" "who" "whether")))
                   (only-followed-by (noun-item))))
      (delete (litem))))
  ;; Between an article or a possessive and a noun, a past participle is
  ;; the verb, not an adjective (the intended recipient, a revised copy),
  ;; except for the participles the treebank keeps as adjectives (the United
  ;; States, a limited number).
  (participle-before-noun :act-on-all-matches
    (seq :front-to-back (word (in ("the" "a" "an" "this" "that" "my" "your" "his" "her" "its" "our" "their" "these"
                                   "those" "each" "every" "any" "no" "some" "The" "A" "An" "This" "That" "My" "Your"
                                   "Our" "Their")))
         (lexitem (and (adjective-item) (not (no-alternative (past-participle-item)))
                       (not (comp (root) (in ("united" "limited" "civilized" "skilled" "crowded" "detailed" "unnamed"
                                              "advanced" "experienced" "sophisticated" "complicated" "dedicated"
                                              "talented" "interested" "tired" "excited" "concerned" "married"
                                              "relaxed" "privileged" "related" "automated" "devoted" "armed"
                                              "determined" "frustrated" "red" "bored" "worried" "supposed"
                                              "used" "beloved" "naked" "wicked" "sacred" "rugged" "ragged" "alleged" "hidden"
                                              "left"
                                              "United" "Limited")))))))
    (when (comp ($ 2) (followed-by (noun-item)))
      (delete (comp ($ 2) (litem)))))
  ;; "do" before a subject pronoun and a word that may be a bare verb is the
  ;; auxiliary of a question (what foods do you eat, did they go).
  (do-auxiliary-in-question :act-on-all-matches
    (lexitem (and (comp (root) (in ("do" "does" "did"))) (lexical-verb-item) (not (no-alternative (aux-item)))))
    (when (and (followed-by-word (in ("i" "you" "he" "she" "we" "they" "it" "I" "u")))
               (second-after (base-verb-item)))
      (delete (litem))))
  ;; Right after "have" a noun-or-verb word is no finite or bare verb (has
  ;; access, had sex): "have" takes a participle or an object there.
  (noun-after-have :act-on-all-matches
    (seq :front-to-back (word (in ("have" "has" "had" "having" "'ve" "’ve" "Have" "Has" "Had")))
         (lexitem (and (lexical-verb-item) (not (participle-item)) (not (no-alternative (or (noun-item) (adjective-item)))))))
    (delete (comp ($ 2) (litem))))
  ;; A plural-or-third-person word before an article or a possessive is the
  ;; verb (Google risks a...): the treebank has the plural noun there about
  ;; once in thirty, mostly closing a noun phrase an article opens just
  ;; before (the blood results the owner ran).
  (third-person-before-article :act-on-all-matches
    (lexitem (and (noun-item) (comp (att) (contain syn (num) (attvec syn ((num pl)))))
                  (not (no-alternative (and (lexical-verb-item) (comp (att) (contain syn (num) (attvec syn ((num sg))))))))))
    (when (and (followed-by-word (in ("the" "a" "an" "his" "my" "your" "their" "our" "its")))
               (not (exist-word-in-sentence (comp (low) (-1) (-1)) (comp (low) (-1))
                                            (in ("the" "a" "an" "his" "my" "your" "their" "our" "its" "The" "A")))))
      (delete (litem))))
  ;; Likewise a noun-or-verb word before an article or a possessive is the
  ;; verb (and view the future, search the streets), unless a preposition, a
  ;; number or a determiner stands just before it (back to work the ..., 5
  ;; times a year, this time the ...) or an article opened its phrase. A
  ;; capitalised word inside the sentence is left alone: mostly a name or a
  ;; heading there (phoned Acme-Fix the next day, $ 5 m - Amount the ...).
  (verb-before-article :act-on-all-matches
    (lexitem (and (noun-item) (not (no-alternative (and (lexical-verb-item) (not (participle-item)))))))
    (when (and (followed-by-word (in ("the" "a" "an" "his" "my" "your" "their" "our" "its")))
               (not (and (preceded-by (t)) (comp (litem) (comp (surform) (reg-match "^[A-Z][a-z]")))))
               (not (preceded-by (or (preposition-item) (num-item) (determiner-item))))
               (not (exist-word-in-sentence (comp (low) (-1) (-1)) (comp (low) (-1))
                                            (in ("the" "a" "an" "his" "my" "your" "their" "our" "its" "The" "A")))))
      (delete (litem))))
  ;; Between a determiner and its noun an adjective may come (the first
  ;; whispers, this little bit, one free offer): a noun-or-verb word right
  ;; after an adjective that follows a determiner is the noun.
  (noun-after-determiner-adjective :act-on-all-matches
    (lexitem (and (lexical-verb-item) (not (participle-item)) (not (no-alternative (noun-item)))))
    (when (and (preceded-by (adjective-item))
               (exist-word-in-sentence (comp (low) (-1) (-1)) (comp (low) (-1))
                                       (in ("the" "a" "an" "this" "his" "her" "my" "your" "their" "our" "its" "The" "A"
                                            "This" "one" "no" "every" "each" "some" "any"))))
      (delete (litem))))
  ;; An adjective-or-verb word before a word that is only a noun is the
  ;; adjective (clean rooms, open source), unless "to", a pronoun, an
  ;; auxiliary or an adverb before it asks for a verb (to lower costs).
  (adjective-before-noun-not-verb :act-on-all-matches
    (lexitem (and (lexical-verb-item) (not (participle-item)) (not (no-alternative (adjective-item)))))
    (when (and (only-followed-by (noun-item))
               (not (preceded-by (or (pronoun-item) (aux-item) (cop-item) (adverb-item))))
               (not (preceded-by-word (in ("to" "To")))))
      (delete (litem))))
  ;; After "this" or "each" a noun-or-verb word is no verb unless it agrees
  ;; with a singular subject (this hymn, this matter; but this works).
  (noun-after-this :act-on-all-matches
    (seq :front-to-back (word (in ("this" "This" "each" "Each")))
         (lexitem (and (lexical-verb-item) (not (participle-item))
                       (not (comp (att) (contain syn (num) (attvec syn ((num sg))))))
                       (not (no-alternative (or (noun-item) (adjective-item)))))))
    (delete (comp ($ 2) (litem))))
  ;; "all" before "of", a word that is only a noun, a number, punctuation
  ;; or the end is the quantifier, no adverb (all of them, all day, at
  ;; all.); before a verb, an adjective or "over" it may still be one (all
  ;; gone, all over). Before an article it is left alone: the parser
  ;; attaches "all the ..." better through the adverb.
  (all-not-adverb :act-on-all-matches
    (lexitem (and (comp (root) (in ("all" "All"))) (adverb-item) (not (no-alternative (not (adverb-item))))))
    (when (or (not (followed-by (t))) (followed-by (punctuation-item)) (followed-by (num-item))
              (only-followed-by (noun-item)) (followed-by-word (str= "of")) (preceded-by-word (in ("at" "At"))))
      (delete (litem))))
  ;; "all" right before "is", "was" or a like verb of one subject is that
  ;; subject (Hope all is well; all went fine), unless a pronoun before it
  ;; is the subject it goes with (it all is). Train: 6 such "all" are
  ;; subjects, none an adverb.
  (all-subject-of-singular-verb :act-on-all-matches
    (lexitem (and (comp (root) (in ("all" "All"))) (adverb-item) (not (no-alternative (not (adverb-item))))))
    (when (and (followed-by-word (in ("is" "was" "seems" "seemed" "went" "goes" "looks" "looked" "sounds" "sounded")))
               (not (preceded-by (pronoun-item))))
      (delete (litem))))
  ;; After a passive participle that opens the sentence or follows a comma
  ;; (Attached is the file; As discussed, attached are the forms) "is" and
  ;; "are" are its auxiliary, no copula.
  (auxiliary-after-fronted-participle :act-on-all-matches
    (seq :front-to-back (word (in ("Attached" "Enclosed" "Included" "Listed")))
         (lexitem (and (comp (surform) (in ("is" "are"))) (cop-item) (not (no-alternative (aux-item))))))
    (delete (comp ($ 2) (litem))))
  (auxiliary-after-comma-participle :act-on-all-matches
    (seq :front-to-back (word (str= ",")) (word (in ("attached" "enclosed" "included" "listed")))
         (lexitem (and (comp (surform) (in ("is" "are"))) (cop-item) (not (no-alternative (aux-item))))))
    (delete (comp ($ 3) (litem))))
  ;; "because" is a preposition only in "because of"; before anything else
  ;; it opens a clause (Just because you have one, ...).
  (because-complementiser :act-on-all-matches
    (lexitem (and (comp (surform) (in ("because" "Because"))) (preposition-item)
                  (not (no-alternative (not (preposition-item))))))
    (when (not (followed-by-word (str= "of"))) (delete (litem))))
  ;; A word that may be a noun or an adjective, right before a word that is
  ;; only a noun, is the adjective when the treebank mostly has it so there
  ;; (terrorist cells, online trading, other ideas), not the first noun of a
  ;; compound. Names are left alone (High School, Air Force).
  (adjective-before-noun-not-noun :act-on-all-matches
    (lexitem (and (noun-item) (not (no-alternative (adjective-item))) (comp (surform) (prenominal-adjective-word))
                  (not (comp (surform) (reg-match "^[A-Z]")))))
    (when (and (only-followed-by (noun-item)) (not (followed-by (comp (surform) (reg-match "^[A-Z]")))))
      (delete (litem))))
  ;; A word that may be a noun or an adjective, after a determiner and
  ;; before "and" or "or" and a word that is only an adjective with a noun
  ;; after it, is the first of two adjectives on that noun (a patient and
  ;; careful driver, the legal and technical issues), not a noun joined to
  ;; the noun phrase after the conjunction.
  (adjective-pair-before-noun :act-on-all-matches
    (lexitem (and (noun-item) (not (no-alternative (adjective-item))) (not (comp (surform) (reg-match "^[A-Z]")))))
    (when (and (preceded-by (determiner-item)) (followed-by-word (in ("and" "or")))
               (second-after (adjective-item)) (not (second-after (not (adjective-item)))) (third-after (noun-item)))
      (delete (litem))))
  ;; An -ing word right after a word that is only a noun and before
  ;; punctuation, an auxiliary or the end is mostly the second noun of a
  ;; compound (weapons smuggling., radiation poisoning., crop dusting may),
  ;; seldom a participle (power flowing.): the noun, when it may be one.
  (ing-noun-after-noun :act-on-all-matches
    (lexitem (and (participle-item) (lexical-verb-item) (comp (surform) (reg-match ".*[a-z]ing$"))
                  (not (no-alternative (noun-item)))))
    (when (and (only-preceded-by (noun-item))
               (or (not (followed-by (t))) (followed-by (punctuation-item)) (only-followed-by (or (aux-item) (cop-item)))))
      (delete (litem))))
  ;; An -ing word after a possessive, a word that is only an adjective, a
  ;; word that is only a determiner or a word that is only a singular noun,
  ;; before a word that is only a noun, is the first noun of a compound
  ;; (your riding ability, lower working capital, acrylic spawning mop, a
  ;; the talking points, the peace keeping force), not a participle taking
  ;; that noun as its object. Train has 34 such nouns after "the" to 7
  ;; participles and, after a singular noun, 40 to 11; after a plural noun
  ;; the participle wins (groups seeking answers), so it is left alone.
  ;; Words that may be adjectives too (our growing family) are left to the
  ;; parser.
  (ing-noun-before-noun :act-on-all-matches
    (lexitem (and (participle-item) (lexical-verb-item) (comp (surform) (reg-match ".*[a-z]ing$"))
                  (not (no-alternative (noun-item))) (no-alternative (adjective-item))))
    (when (and (only-followed-by (noun-item))
               (or (preceded-by-word (in ("my" "your" "his" "its" "our" "their" "My" "Your" "His" "Its" "Our" "Their")))
                   (only-preceded-by (adjective-item)) (only-preceded-by (determiner-item))
                   (only-preceded-by (singular-noun-item))))
      (delete (litem))))
  ;; "Well", "OK", "Okay" and "Anyway" opening the sentence are
  ;; interjections (Well, I think so. OK I will.): the treebank has them so
  ;; 60 times in 67 there.
  (opening-interjection :act-on-all-matches
    (lexitem (and (comp (surform) (in ("Well" "well" "OK" "Ok" "ok" "Okay" "okay" "Anyway" "anyway")))
                  (not (interjection-item)) (not (no-alternative (interjection-item)))))
    (when (not (preceded-by (t))) (delete (litem))))
  ;; "that" right after "now" and before a word that cannot be a verb
  ;; opens a clause (now that the rain has stopped; train: 11 of 11), while
  ;; before a verb it is a pronoun (now that is right, now that's it).
  (now-that-complementiser :act-on-all-matches
    (lexitem (and (comp (surform) (in ("that" "That"))) (not (complementiser-item))
                  (not (no-alternative (complementiser-item)))))
    (when (and (preceded-by-word (in ("now" "Now"))) (followed-by (t))
               (not (followed-by (or (verb-item) (aux-item) (cop-item) (punctuation-item)))))
      (delete (litem))))
  ;; "back", "forward" and "free" are verbs only after "to", an auxiliary,
  ;; a subject pronoun, "please" or a conjunction (to back, will forward, I
  ;; forward, and forward), or opening a sentence before its object (Forward
  ;; this to Ann); elsewhere they are the adverb or adjective (came back,
  ;; looking forward, the toll free number). Train: 22 verbs in 351 uses,
  ;; all but one in those places.
  (back-forward-free-not-verb :act-on-all-matches
    (lexitem (and (comp (surform) (in ("back" "Back" "forward" "Forward" "free" "Free"))) (lexical-verb-item)
                  (not (no-alternative (not (lexical-verb-item))))))
    (when (not (or (preceded-by-word (in ("to" "will" "would" "can" "could" "should" "shall" "may" "might" "must" "do"
                                          "please" "Please" "pls" "and" "or" "I" "we" "you" "they" "he" "she" "not" "n't" "'t" "’t"
                                          "also" "just")))
                   (and (not (preceded-by (t))) (followed-by (or (determiner-item) (pronoun-item))))))
      (delete (litem))))
  ;; "back" right after a word that is only a verb is its adverb or
  ;; particle (brings back bad memories, came back late, buy back the
  ;; calls), not an adjective or a noun of what follows: train has 104
  ;; adverbs and particles there, one noun and no adjective.
  (back-after-verb-not-adjective :act-on-all-matches
    (lexitem (and (comp (surform) (in ("back"))) (or (adjective-item) (noun-item))
                  (not (no-alternative (or (adverb-item) (preposition-item))))))
    (when (only-preceded-by (lexical-verb-item)) (delete (litem))))
  ;; "please" is the interjection (Can someone please help, Fistfights,
  ;; please.), not a verb: train has 258 interjections and one verb
  ;; (wherever they please). The verb stays after "to" (hard to please),
  ;; and after a modal or before a word that is only a noun, where a
  ;; sentence without a main verb would otherwise be left in pieces (if you
  ;; could please make copies.; please advice).
  (please-not-verb :act-on-all-matches
    (lexitem (and (comp (surform) (in ("please" "Please" "PLEASE"))) (lexical-verb-item)
                  (not (no-alternative (not (lexical-verb-item))))))
    (when (not (or (preceded-by-word (in ("to" "To" "could" "would" "can" "will")))
                   (only-followed-by (noun-item))))
      (delete (litem))))
  ;; "So" opening the sentence is an adverb, not a complementiser (train: 93
  ;; of 93).
  (opening-so-adverb :act-on-all-matches
    (lexitem (and (comp (surform) (in ("So" "so"))) (complementiser-item) (not (no-alternative (adverb-item)))))
    (when (not (preceded-by (t))) (delete (litem))))
  ;; "so" right after a word that is no punctuation, before a subject and
  ;; "can" (questions so I can wrap up, poverty so the leaders can live),
  ;; opens a clause of purpose: the complementiser, not the adverb (train:
  ;; 18 complementisers to 7 adverbs; after a comma the treebank mixes
  ;; purpose and result).
  (so-purpose-before-can :act-on-all-matches
    (lexitem (and (comp (surform) (str= "so")) (adverb-item) (not (no-alternative (complementiser-item)))))
    (when (and (preceded-by (t)) (not (preceded-by (punctuation-item)))
               (or (and (followed-by (or (nominative-item) (pronoun-item))) (second-after (comp (surform) (in ("can" "ca")))))
                   (and (followed-by (determiner-item)) (third-after (comp (surform) (in ("can" "ca")))))))
      (delete (litem))))
  ;; After a lower-case word that reads only as an adjective or a noun (a
  ;; senior official, the poor quality) a noun-or-verb word is the noun,
  ;; unless a word that is only a noun follows (Hello dear list members,
  ;; where the parse may need the verb): train has about 290 nouns there to
  ;; 10 finite or bare verbs.
  (noun-after-adjective-or-noun :act-on-all-matches
    (lexitem (and (lexical-verb-item) (not (participle-item)) (not (no-alternative (noun-item)))))
    (when (and (preceded-by (adjective-item)) (preceded-by (noun-item))
               (only-preceded-by (or (adjective-item) (noun-item))) (preceded-by-word (reg-match "^[a-z]+$"))
               (not (only-followed-by (noun-item))))
      (delete (litem))))
  ;; A noun-or-verb word right after "and", "or" or "&" that follows a word
  ;; that may be a noun (and is no pronoun, auxiliary, adverb or
  ;; participle), before a word that is only a noun, punctuation or the
  ;; end, is a noun joined to that noun (soap operas and game shows,
  ;; training and experience., death or arrest), not a verb joined to the
  ;; clause (a blanket and watch for, questions or need anything). In
  ;; train the rule deletes 121 readings, 13 of them the treebank's own.
  (noun-after-noun-and :act-on-all-matches
    (lexitem (and (lexical-verb-item) (not (participle-item)) (not (no-alternative (noun-item)))))
    (when (and (preceded-by-word (in ("and" "or" "&")))
               (exist-lexitem (int -1) (comp (low) (-1) (-1)) (noun-item))
               (not (exist-lexitem (int -1) (comp (low) (-1) (-1)) (or (pronoun-item) (aux-item) (cop-item) (adverb-item) (participle-item))))
               (or (not (followed-by (t))) (followed-by (punctuation-item)) (only-followed-by (noun-item))))
      (delete (litem))))
  ;; After a number (that may also read as an adjective, but as nothing
  ;; else), a noun-or-verb word is the noun it counts (18 governorates, 56
  ;; points, 10 - 15 eggs): train has 130 nouns there to 4 finite or bare
  ;; verbs. A number after a capitalised word is a label (Category 5,
  ;; Section 7), not a count, and the word after it is left to the parser.
  (noun-after-number :act-on-all-matches
    (lexitem (and (lexical-verb-item) (not (participle-item)) (not (no-alternative (noun-item)))))
    (when (and (preceded-by (num-item)) (only-preceded-by (or (num-item) (adjective-item)))
               (not (exist-lexitem (int -1) (comp (low) (-1) (-1)) (comp (surform) (reg-match "^[A-Z]")))))
      (delete (litem))))
  ;; After a form of "be" that reads only as the copula, a word that may be
  ;; an adjective is its predicate adjective (is good, was content, are
  ;; interested): no noun or verb. Capitalised words (a name), numbers and
  ;; words before an adjective (is sooo happy) are left alone. Train: about
  ;; 210 adjectives there to 10 nouns.
  (adjective-after-copula :act-on-all-matches
    (lexitem (and (or (noun-item) (lexical-verb-item)) (not (no-alternative (adjective-item)))
                  (no-alternative (num-item)) (not (comp (surform) (reg-match "^[A-Z]")))))
    (when (and (only-preceded-by (cop-item)) (not (followed-by (adjective-item)))) (delete (litem))))
  ;; A prefix joined by a hyphen to a word (e-mail, non-commercial, re-read)
  ;; makes one word, as the treebank writes it: the lexicon's entry for the
  ;; whole, when it has one. Before the verb rule below, so that a joined
  ;; verb prints as V too.
  (prefixed-word
    (seq :front-to-back (word (hyphen-prefix)) (word :nogap (str= "-")) (word :nogap (letters-only)))
    (look-up (low) (high)))
  ;; A lexical verb prints as V whatever its frame (the chart reads the
  ;; frame from "args": V_N, V_C, ...).
  (verb-prints-as-v :act-on-all-matches
    (lexitem (lexical-verb-item))
    (comp (litem) (set-cate "V")))
)

(def-rules english-rules
  ;; An auxiliary with nothing after it but its negation, punctuation or the
  ;; end of the sentence stands for its elided verb (they didn't., I possibly
  ;; can, soon will): it heads its clause as a verb.
  (elided-verb :act-on-all-matches
    (lexitem (and (aux-item) (not (comp (root) (in ("to" "be" "am" "is" "are" "was" "were" "been" "being" "'s" "'re" "'m"))))))
    (when (and (preceded-by (t)) (not (preceded-by (punctuation-item)))
               (or (not (followed-by (t))) (followed-by (punctuation-item))
                   (and (followed-by-word (negation-word))
                        (or (not (second-after (t))) (second-after (punctuation-item))))))
      (comp (litem) (att) (modify syn (attvec syn ((node V))))))))
