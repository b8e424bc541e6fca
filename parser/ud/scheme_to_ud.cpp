// The English scheme to UD: empty nodes are removed (a clause head gives its
// place to its verb), then complementisers, prepositions and copulas give
// their places to what they head, multi-word items are headed by their first
// word, tokens without a node are attached, and one root is kept.
#include <algorithm>
#include <array>
#include <cctype>
#include <tuple>
#include <utility>

#include "parser/ud/convert.h"
#include "parser/ud/loose_tokens.h"
#include "parser/ud/scheme.h"
#include "parser/ud/tree_edit.h"

namespace velmo::ud {

namespace {

bool starts_upper(std::string_view word) { return !word.empty() && std::isupper(static_cast<unsigned char>(word[0])); }
bool starts_lower(std::string_view word) { return !word.empty() && std::islower(static_cast<unsigned char>(word[0])); }

// Whether `word` is one of a short list of words.
template <std::size_t N>
bool one_of(std::string_view word, const std::string_view (&words)[N]) {
  return std::any_of(std::begin(words), std::end(words), [word](std::string_view entry) { return same_word(word, entry); });
}

// A title or office before a person's name (Mr., Dr., President, spokesman).
bool title_word(std::string_view word) {
  static constexpr std::string_view titles[] = {
      "mr.",     "mr",       "mrs.",    "mrs",       "ms.",         "ms",        "miss",       "dr.",
      "dr",      "doctor",   "prof.",   "professor", "st.",         "st",        "saint",      "president",
      "general", "gen.",     "judge",   "governor",  "gov.",        "minister",  "king",       "queen",
      "prince",  "princess", "mullah",  "rev.",      "chairman",    "ayatollah", "senator",    "sen.",
      "rep.",    "sir",      "captain", "capt.",     "col.",        "lt.",       "sgt.",       "mayor",
      "pope",    "lord",     "lady",    "spokesman", "spokeswoman", "secretary", "chancellor", "premier"};
  return one_of(std::string_view(lower(word)), titles);
}

// myself, yourselves, ...
bool reflexive(std::string_view word) { return word.ends_with("self") || word.ends_with("selves"); }

bool nominal(std::string_view category) { return category == "N" || category == "Num"; }
bool clausal(std::string_view category) {
  return category == "C" || category == "V" || category == "VBE" || category == "VB";
}

// Digits and separators only, in groups of at most max_digits digits, with
// exactly `separators` separators (08:02 has one ':', 02/13/2001 two '/').
bool digit_groups(std::string_view word, char separator, int separators, size_t max_digits) {
  int seen = 0;
  size_t run = 0;
  for (char c : word) {
    if (c == separator) {
      if (run == 0) return false;
      ++seen;
      run = 0;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      if (++run > max_digits) return false;
    } else {
      return false;
    }
  }
  return run > 0 && seen == separators;
}

bool clock_time(std::string_view word) { return digit_groups(word, ':', 1, 2) || digit_groups(word, ':', 2, 2); }
bool hour_or_time(std::string_view word) { return clock_time(word) || digit_groups(word, ':', 0, 2); }
bool calendar_date(std::string_view word) { return digit_groups(word, '/', 2, 4); }
// Months written out or shortened, with or without the full stop (Feb 2005
// is a month and its year as often as Feb. 2005).
bool month_name(std::string_view word) {
  static constexpr std::string_view months[] = {
      "January", "February", "March", "April", "May",  "June", "July",  "August", "September", "October",
      "November", "December", "Jan.", "Feb.", "Mar.", "Apr.", "Jun.",  "Jul.",   "Aug.",      "Sep.",
      "Sept.",   "Oct.",     "Nov.", "Dec.",  "Jan",  "Feb",  "Mar",   "Apr",    "Jun",       "Jul",
      "Aug",     "Sep",      "Sept", "Oct",   "Nov",  "Dec"};
  return one_of(word, months);
}
bool weekday_name(std::string_view word) {
  static constexpr std::string_view days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  return one_of(word, days);
}
// 2, 21st, 3rd: a day of the month.
bool day_of_month(std::string_view word) {
  size_t digits = 0;
  while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) ++digits;
  if (digits == 0 || digits > 2) return false;
  std::string_view rest = word.substr(digits);
  return rest.empty() || rest == "st" || rest == "nd" || rest == "rd" || rest == "th";
}
bool all_digits(std::string_view word) { return digit_groups(word, ' ', 0, word.size()); }
bool four_digit_year(std::string_view word) { return digit_groups(word, '/', 0, 4) && word.size() == 4; }

// A capital letter and a full stop, once or more (M., W.H.S.), or a
// capital letter alone: an initial.
bool initial(std::string_view word) {
  if (word.size() == 1) return std::isupper(static_cast<unsigned char>(word[0]));
  if (word.size() % 2 != 0) return false;
  for (size_t i = 0; i < word.size(); i += 2)
    if (!std::isupper(static_cast<unsigned char>(word[i])) || word[i + 1] != '.') return false;
  return true;
}

// Common given names: a capitalised compound that starts with one names a
// person, which the treebank writes flat under the given name. The table is
// kept in byte order so that a lookup is a binary search.
bool given_name(std::string_view word) {
  static constexpr std::string_view names[] = {
      "Aaron",   "Abdel",    "Abdul",   "Abu",      "Adam",     "Ahmad",   "Ahmed",    "Al",       "Alan",
      "Albert",  "Alex",     "Alexander", "Ali",    "Alice",    "Allen",   "Amanda",   "Amy",      "Andrea",
      "Andrew",  "Andy",     "Angela",  "Ann",      "Anna",     "Anne",    "Anthony",  "Barbara",  "Ben",
      "Benjamin", "Bill",    "Billy",   "Bob",      "Bobby",    "Brad",    "Brandon",  "Brian",    "Bruce",
      "Carl",    "Carol",    "Caroline", "Catherine", "Charles", "Charlie", "Chris",   "Christina", "Christine",
      "Christopher", "Cindy", "Colin",  "Craig",    "Dan",      "Daniel",  "Danny",    "Dave",
      "David",   "Debbie",   "Deborah", "Dennis",   "Diana",    "Diane",   "Dick",     "Don",      "Donald",
      "Doug",    "Douglas",  "Ed",      "Eddie",    "Edward",   "Elizabeth", "Emily",  "Emma",     "Eric",
      "Frank",   "Fred",     "Gary",    "George",   "Gerald",   "Glenn",   "Greg",     "Gregg",    "Gregory",
      "Hamid",   "Harry",    "Hassan",  "Heather",  "Helen",    "Henry",   "Howard",   "Hussein",  "Ian",
      "Jack",    "Jacob",    "James",   "Jamie",    "Jane",     "Janet",   "Jason",    "Jean",     "Jeff",
      "Jeffrey", "Jennifer", "Jeremy",  "Jerry",    "Jessica",  "Jim",     "Jimmy",    "Joan",     "Joe",
      "John",    "Johnny",   "Jon",     "Jonathan", "Joseph",   "Josh",    "Joshua",   "Joyce",    "Juan",
      "Judy",    "Julie",    "Justin",  "Karen",    "Kate",     "Katherine", "Kathy",  "Kay",      "Keith",
      "Kelly",   "Ken",      "Kenneth", "Kevin",    "Khalid",   "Kim",     "Kimberly", "Larry",    "Laura",
      "Laurie",  "Lee",      "Linda",   "Lisa",     "Louis",    "Lynn",    "Margaret", "Maria",    "Marie",
      "Mark",    "Martin",   "Mary",    "Matt",     "Matthew",  "Michael", "Michelle", "Mike",     "Mohammed",
      "Muhammad", "Nancy",   "Nathan",   "Nicholas", "Nick",    "Omar",     "Pamela",   "Pat",
      "Patricia", "Patrick", "Paul",    "Peter",    "Phil",     "Philip",  "Ralph",    "Randy",    "Ray",
      "Raymond", "Rebecca",  "Rhonda",  "Richard",  "Rick",     "Rob",     "Robert",   "Robin",    "Roger",
      "Ron",     "Ronald",   "Rose",    "Roy",      "Russell",  "Ruth",    "Ryan",     "Saddam",   "Sam",
      "Samuel",  "Sandra",   "Sara",    "Sarah",    "Scott",    "Sean",    "Sharon",   "Shirley",  "Stephen",
      "Steve",   "Steven",   "Susan",   "Ted",      "Terry",    "Thomas",  "Tim",      "Timothy",  "Todd",
      "Tom",     "Tony",     "Tyler",   "Vince",    "Virginia", "Walter",  "Wayne",    "William"};
  static_assert(std::is_sorted(std::begin(names), std::end(names)));
  return std::binary_search(std::begin(names), std::end(names), word);
}

// Capitalised words that end names the train treebank writes as compounds
// headed by them (Persian Gulf, Security Council, El Paso Energy) far more
// often than as flat names: a name ending in one names a place, body or
// thing (tools/gen-name-heads.py).
bool compound_name_head(std::string_view word) {
  static constexpr std::string_view words[] = {
#include "parser/ud/name_heads.inc"
  };
  static_assert(std::is_sorted(std::begin(words), std::end(words)));
  return std::binary_search(std::begin(words), std::end(words), word);
}

// Capitalised words that the train treebank writes in two-word names as
// compounds (South Asia, Baath Party, Hurricane Katrina) more often than as
// flat names (at least twice): places, bodies and things rather than people.
bool compound_name_word(std::string_view word) {
  static constexpr std::string_view words[] = {
      "A", "Accord", "Act", "Africa", "Agency", "Aid", "Air", "Allowance", "America", "Andaman", "Antichrist",
      "Apartments", "Apple", "Appropriations", "Arbitration", "Area", "Army", "Asia", "Association", "Atlantic",
      "Austin", "Auto", "Ave", "BC", "Baffin", "Bank", "Bay", "Beyond", "Blair", "Boston", "Breakfast", "Brickell",
      "Business", "CLASS", "Cafe", "California", "Camp", "Canada", "Care", "Carnegie", "Carolina", "Carribbean",
      "Cay", "Center", "Centre", "Change", "Chernobyl", "Chicken", "Chief", "China", "Church", "Circle", "City",
      "Climate", "Club", "Coast", "College", "Color", "Columbia", "Commission", "Committee", "Company",
      "Compression", "Computers", "Conference", "Constitution", "Control", "Corp", "Corp.", "Corporation", "Corps",
      "Council", "County", "Creek", "DISCO", "Dance", "David", "Dealer", "Debaathification", "Defence", "Delight",
      "Delivery", "Delta", "Department", "Design", "Directorate", "Disease", "District", "Doors", "Downtown", "Drew",
      "Duct", "Duke", "Eagle", "East", "Egg", "Endo", "Energy", "Enron", "Equality", "Europe", "FIRE", "FITNESS",
      "Falls", "Family", "Finance", "Fire", "Force", "Forest", "Fort", "Forum", "Fossum", "France", "Front",
      "Frontier", "Ft.", "Fuel", "Fund", "Furniture", "Gallery", "Garage", "Gas", "General", "Governor", "Graduate",
      "Greendale", "Grille", "Ground", "Group", "Guild", "Gulf", "Harbor", "Health", "Hino", "Home", "Honda", "Hood",
      "Hosanna", "Hospital", "Hotel", "House", "Houston", "Hurricane", "Hyatt", "INTERNATIONAL", "Iguazu",
      "Immigration", "Inn", "Intelligence", "Island", "Islands", "John", "Judge", "Kashmir", "Katrina", "Kindle",
      "Kitchen", "Korea", "LLC", "Laboratory", "Lake", "Laundry", "Law", "League", "Liberation", "Limited", "Lotte",
      "Lounge", "Love", "Lt.", "Ltd.", "Mama", "Market", "Marketing", "Marriage", "Mart", "McNuggets", "Medal",
      "Medicine", "Merchanting", "Merrist", "Metals", "Mexico", "Mia", "Miami", "Mississippi", "Moro", "Mountain",
      "NOOK", "NW", "Network", "Networks", "News", "Nicobar", "Nile", "Nobel", "Noble", "Nook", "North", "Office",
      "Officer", "Online", "Operations", "PRESS", "Pacific", "Pakistan", "Parish", "Park", "Parkway", "Party",
      "Persian", "Plantation", "Plus", "Policy", "Port", "Portland", "Protection", "Province", "Proxy", "ROADHOUSE",
      "Range", "Regency", "Representative", "Riding", "Risk", "Rittenhouse", "River", "Road", "Rover", "STARZZ",
      "Salt", "School", "Sea", "Secretary", "Securities", "Security", "Senate", "Series", "Service", "Services",
      "Seven", "Sheik", "Sheikh", "Sinh", "South", "Southeast", "Southwest", "Soviet", "Space", "Sport", "Square",
      "St", "St.", "Stanford", "Star", "State", "States", "Station", "Steak", "Stout", "Straits", "Street", "Sun",
      "Sushi", "TEXAS", "Tablet", "Task", "Taub", "Texas", "Tigers", "Time", "Times", "Tots", "Tours", "Towing",
      "Trade", "Trading", "Transmission", "Travel", "Tub", "U.S.", "UNLIMITED", "US", "USS", "Union", "University",
      "Utah", "VOF", "Valley", "Vietnam", "Visa", "WARWICK", "War", "Warner", "WarpSpeed", "Wars", "Washington",
      "Way", "West", "Willow", "Wire", "Works", "World", "Worth", "Yanhee", "York", "Zero"};
  static_assert(std::is_sorted(std::begin(words), std::end(words)));
  return std::binary_search(std::begin(words), std::end(words), word);
}

// Two words (a verb's lemma and a word after it, an adjective and a noun),
// in lists sorted by both.
using WordPair = std::pair<std::string_view, std::string_view>;

template <std::size_t N>
bool in_sorted_pairs(const WordPair (&pairs)[N], std::string_view lemma, std::string_view word) {
  return std::binary_search(std::begin(pairs), std::end(pairs), WordPair{lemma, word});
}

// Whether the train treebank reads `word` after the verb `lemma` as its
// particle (check out, show up, go on) at least as often as as an adverb.
bool listed_particle(std::string_view lemma, std::string_view word) {
  static constexpr WordPair pairs[] = {
#include "parser/ud/verb_particles.inc"
  };
  static_assert(std::is_sorted(std::begin(pairs), std::end(pairs)));
  return in_sorted_pairs(pairs, lemma, word);
}

// Whether the train treebank reads `word` after the verb `lemma` as its
// adverb at least twice as often as its particle (come out, go away).
bool listed_adverb(std::string_view lemma, std::string_view word) {
  static constexpr WordPair pairs[] = {
#include "parser/ud/verb_adverbs.inc"
  };
  static_assert(std::is_sorted(std::begin(pairs), std::end(pairs)));
  return in_sorted_pairs(pairs, lemma, word);
}

// Whether the train treebank reads `word` right after the verb `lemma` and
// before a noun as the verb's particle (bring in my son, take over the
// company) more often than as the noun's preposition.
bool listed_particle_before_object(std::string_view lemma, std::string_view word) {
  static constexpr WordPair pairs[] = {
#include "parser/ud/verb_particles_before_objects.inc"
  };
  static_assert(std::is_sorted(std::begin(pairs), std::end(pairs)));
  return in_sorted_pairs(pairs, lemma, word);
}

// Adjective and noun pairs that the train treebank keeps together before
// another noun (high school students, human rights policies: the adjective
// modifies the first noun), each at least twice and more often than it
// hangs the adjective from the last noun; and any adjective that the train
// treebank has right before a common noun it modifies (nuclear weapons
// program, open source projects): such a pair stays together before
// another noun more often than not.
bool adjective_noun_unit(std::string_view adjective, std::string_view noun) {
  static constexpr WordPair seen[] = {
#include "parser/ud/adjective_noun_units.inc"
  };
  static_assert(std::is_sorted(std::begin(seen), std::end(seen)));
  if (in_sorted_pairs(seen, adjective, noun)) return true;
  static constexpr WordPair pairs[] = {
      {"bad", "faith"}, {"bearded", "dragon"}, {"biological", "weapons"}, {"capital", "gains"},
      {"chemical", "weapons"}, {"civil", "rights"}, {"custom", "printing"}, {"deep", "space"}, {"first", "class"},
      {"heavy", "metal"}, {"high", "end"}, {"high", "quality"}, {"high", "school"}, {"human", "rights"},
      {"internal", "audit"}, {"last", "minute"}, {"long", "form"}, {"long", "term"}, {"mental", "health"},
      {"natural", "gas"}, {"short", "term"}, {"single", "serving"}, {"skilled", "migrant"}, {"social", "security"},
      {"sweet", "potato"}, {"top", "notch"}, {"toxic", "site"}};
  static_assert(std::is_sorted(std::begin(pairs), std::end(pairs)));
  return in_sorted_pairs(pairs, adjective, noun);
}

// Two-word nouns of WordNet made of an adjective and a noun (public
// housing, white line), by the noun's lemma: before another noun the
// adjective keeps to the noun of its collocation (public housing units).
bool adjective_noun_collocation(std::string_view adjective, std::string_view noun_lemma) {
  static constexpr WordPair pairs[] = {
#include "parser/ud/adjective_noun_collocations.inc"
  };
  static_assert(std::is_sorted(std::begin(pairs), std::end(pairs)));
  return in_sorted_pairs(pairs, adjective, noun_lemma);
}

// The Arabic article and "son of" inside names (al - Sadr, bin Laden).
bool name_particle(std::string_view word) {
  static constexpr std::string_view particles[] = {"al", "Al", "bin", "Bin", "ibn", "az", "as", "ash", "Ash", "el"};
  return std::find(std::begin(particles), std::end(particles), word) != std::end(particles);
}

// An e-mail address, a web address or a domain name (name@host.com,
// http://..., www.site.org, site.com): the treebank tags them as names.
bool web_address(std::string_view word) {
  auto has = [&](std::string_view part) { return word.find(part) != std::string_view::npos; };
  if (word.size() < 5) return false;
  if (has("@") && has(".")) return true;
  if (word.starts_with("http") || word.starts_with("www.")) return true;
  static constexpr std::string_view domains[] = {".com", ".org", ".net", ".edu", ".gov"};
  return std::any_of(std::begin(domains), std::end(domains), [&](std::string_view d) { return word.ends_with(d); });
}

// A file name with a document's extension (CrudeStocks.pdf, ENRON.XLS):
// the train treebank tags it NOUN (44 of 44 whole names).
bool file_name(std::string_view word) {
  static constexpr std::string_view extensions[] = {"doc", "docx", "htm", "html", "pdf",
                                                    "ppt", "rtf",  "txt", "xls", "xlsx"};
  const size_t dot = word.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || web_address(word)) return false;
  const std::string extension = lower(word.substr(dot + 1));
  return std::find(std::begin(extensions), std::end(extensions), extension) != std::end(extensions);
}

// The part of speech a sorted table of (word, part of speech) gives `word`,
// or `otherwise` when the word is not in it.
template <std::size_t N>
std::string listed_upos(const std::pair<std::string_view, std::string_view> (&words)[N], std::string_view word,
                        std::string_view otherwise) {
  auto found = std::lower_bound(std::begin(words), std::end(words), word,
                                [](const auto& entry, std::string_view key) { return entry.first < key; });
  return std::string(found != std::end(words) && found->first == word ? found->second : otherwise);
}

// Whether a word begins as a number or a sum of money does (40, 3.5, $20).
bool starts_like_amount(std::string_view word) {
  return !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '$');
}

// The part of speech of a function word the parse left without a node (a
// piece of "and/or", "cannot", "gonna", or a word of a fragment), by its
// form; other words keep X.
std::string loose_word_upos(std::string_view form) {
  static constexpr std::pair<std::string_view, std::string_view> words[] = {
      {"&", "CCONJ"},     {"'s", "AUX"},     {"although", "SCONJ"}, {"and", "CCONJ"}, {"at", "ADP"},
      {"because", "SCONJ"}, {"but", "CCONJ"}, {"by", "ADP"},       {"for", "ADP"},   {"from", "ADP"},
      {"if", "SCONJ"},    {"in", "ADP"},     {"ll", "AUX"},         {"m", "AUX"},     {"n't", "PART"},
      {"na", "PART"},     {"nor", "CCONJ"},  {"not", "PART"},       {"nt", "PART"},   {"of", "ADP"},
      {"on", "ADP"},      {"or", "CCONJ"},   {"re", "AUX"},         {"s", "AUX"},     {"ta", "PART"},
      {"that", "SCONJ"},  {"though", "SCONJ"}, {"to", "ADP"},       {"unless", "SCONJ"}, {"ve", "AUX"},
      {"whether", "SCONJ"}, {"while", "SCONJ"}, {"with", "ADP"}};
  static_assert(std::is_sorted(std::begin(words), std::end(words)));
  const std::string word = lower(form);
  if (word != "that" && is_personal_pronoun(word)) return "PRON";
  return listed_upos(words, word, "X");
}

// The part of speech the train treebank gives a word of a fixed expression
// when it is not the function word the expression stands for (due to, of
// course, as well as, according to); `upos` otherwise.
std::string fixed_word_upos(std::string_view form, const std::string& upos) {
  static constexpr std::pair<std::string_view, std::string_view> words[] = {
      {"according", "VERB"}, {"alone", "ADJ"},  {"case", "NOUN"},  {"course", "NOUN"},   {"due", "ADJ"},
      {"instead", "ADV"},    {"kind", "NOUN"},  {"less", "ADJ"},   {"let", "VERB"},      {"many", "ADJ"},
      {"mention", "VERB"},   {"more", "ADJ"},   {"opposed", "VERB"}, {"order", "NOUN"},  {"other", "ADJ"},
      {"prior", "ADJ"},      {"rather", "ADV"}, {"sort", "NOUN"},  {"such", "ADJ"},      {"well", "ADV"}};
  static_assert(std::is_sorted(std::begin(words), std::end(words)));
  return listed_upos(words, lower(form), upos);
}

bool wh_adverb_of_clause(std::string_view form) {
  const std::string word = lower(form);
  return word == "when" || word == "where" || word == "whenever";
}

bool half_of_day(std::string_view word) {
  return word == "AM" || word == "PM" || word == "am" || word == "pm" || word == "a.m." || word == "p.m.";
}

// The lemma of a proper noun: the name as written when the lexicon's root
// is the same word in another case (the common noun bank under the Bank of
// X, al for the name Al): train writes a name's lemma as its form (11,629 of
// 11,964 such words). A form in capitals throughout keeps the root's
// spelling (GOD: God), as train does.
std::string name_lemma(const std::string& form, const std::string& root) {
  if (root == form || !equal_ignoring_case(root, form)) return root;
  const bool capitals = form.size() > 1 && std::none_of(form.begin(), form.end(), [](char c) {
                          return std::islower(static_cast<unsigned char>(c));
                        });
  return capitals ? root : form;
}

// The lemma train gives a common word in the reading `upos`, when train
// writes one lemma for nearly all its uses: an object pronoun's is its
// subject form (me: I), a form of have or do its verb, an article or clitic
// its plain form (an: a, 'll: will, n't: not, ca: can), a comparative its
// adjective (better: good), a plural noun used only as such its own form
// (thanks). The table is generated from train. Empty for other words.
std::string_view train_lemma(std::string_view low, std::string_view upos) {
  struct Lemma {
    std::string_view form, upos, lemma;
    constexpr bool operator<(const Lemma& other) const {
      return std::tie(form, upos) < std::tie(other.form, other.upos);
    }
  };
  static constexpr Lemma lemmas[] = {
#include "word_lemmas.inc"
  };
  static_assert(std::is_sorted(std::begin(lemmas), std::end(lemmas)));
  const Lemma* found = std::lower_bound(std::begin(lemmas), std::end(lemmas), Lemma{low, upos, {}});
  return found != std::end(lemmas) && found->form == low && found->upos == upos ? found->lemma : std::string_view();
}

std::vector<int> heads_of(const PlainTree& tree) {
  std::vector<int> heads;
  for (const PlainNode& node : tree.nodes) heads.push_back(node.head);
  return heads;
}

class SchemeToUd {
 public:
  SchemeToUd(const PlainTree& tree, const SchemeToUdOptions& options)
      : tree_(tree),
        options_(options),
        edit_(heads_of(tree)),
        nodes_(tree.nodes),
        relations_(nodes_.size()),
        tokens_(tree.tokens) {}
  // Takes the nodes and tokens of a tree its caller no longer needs instead
  // of copying them (the rest of the tree is read as before).
  SchemeToUd(PlainTree&& tree, const SchemeToUdOptions& options)
      : tree_(tree),
        options_(options),
        edit_(heads_of(tree)),
        nodes_(std::move(tree.nodes)),
        relations_(nodes_.size()),
        tokens_(std::move(tree.tokens)) {}

  UdSentence convert() {
    prepare_positions();
    lowered_.clear();
    for (const PlainToken& token : tokens_) lowered_.push_back(lower(token.form));
    progressive_.assign(edit_.size(), false);
    for (int node = 0; node < edit_.size(); ++node) progressive_[node] = progressive_noun(node);
    for (int node = 0; node < edit_.size(); ++node) relations_[node] = ud_relation(node);
    remove_empty_nodes();
    particles_before_objects();
    adverb_particles_of_objects();
    give_way("i", "mark");
    prepositional_predicates();
    give_way("pcomp", "case");
    give_way("pred", "cop");
    progressive_be();
    loose_clauses_of_first_conjuncts();
    verbs_used_as_prepositions();
    based_on_phrases();
    for_subjects_of_infinitives();
    extraposed_subjects();
    infinitive_complements();
    infinitives_of_degree();
    names_standing_alone();
    first_word_heads();
    collect_heads();
    keep_one_root();
    but_clauses_of_the_main_clause();
    loose_clauses_of_the_main_clause();
    fronted_adverbial_clauses();
    conjoined_adverbial_clauses();
    numbered_lines();
    dated_entries();
    that_before_a_content_clause();
    what_before_a_question_clause();
    so_of_consequence();
    stranded_function_words();
    nouns_before_prenominal_adjectives();
    predicates_before_commas();
    adjectives_over_compounds();
    numbers_over_compounds();
    names_over_compounds();
    titles_before_names();
    person_names();
    names_in_lists();
    roles_before_names();
    names_after_their_noun();
    apposition_runs_in_lists();
    lists_after_colons();
    slashed_conjuncts();
    correlative_conjunctions();
    clause_opening_yet_and_plus();
    vice_versa();
    let_alone();
    or_so_after_amounts();
    prepositions_sharing_an_object();
    signature_lines();
    how_about_questions();
    free_punctuation();
    attach_loose_tokens(tokens_, ud_head_, ud_rel_);
    hyphens_after_the_arabic_article();
    copula_before_a_clause();
    participle_before_inverted_be();
    contractions_without_apostrophe();
    numbers_written_with_their_unit();
    measures_before_their_adjective();
    rates_per_unit_of_time();
    all_and_both_as_subjects();
    emoticons_as_discourse();
    numbers_naming_their_noun();
    currency_signs();
    dates_and_times();
    month_days();
    days_before_months();
    company_suffixes();
    telephone_numbers();
    along_with();
    of_course();
    each_other();
    up_to();
    more_than_a_number();
    at_least();
    number_ranges();
    ranges_with_to();
    stranded_prepositions();
    else_after_place_adverbs();
    final_marks_after_become();
    second_as_of_a_comparison();
    prepositions_before_gerunds();
    absolutes_with_gerunds();
    places_and_times_of_joined_verbs();
    adverbs_after_existential_be();
    adverbs_between_verb_and_object();
    phrases_after_adverbs_of_time_and_place();
    not_before_an_adverb();
    addresses_after_names();
    bracketed_plurals();
    label_leftover_dependents();
    possessors_before_a_loose_mark();
    greetings_before_a_name();
    thanks_opening_the_sentence();
    to_be_honest();
    time_zones_in_brackets();
    verb_after_as_after_be();
    bare_verb_after_what_is_done();
    as_if();
    gerunds_after_objects_of_perception();
    as_before_a_preposition();
    numbers_before_amount_words();
    clauses_after_a_comma_without_conjunction();
    so_before_a_subject();
    that_as_the_only_subject();
    that_clauses_of_adjectives();
    clauses_of_as_much_as();
    contact_labels_after_numbers();
    question_word_labels();
    colons_after_labels();
    return build();
  }

 private:
  // A token's form in lower case (0-based, as tokens_): the rules ask for
  // it many times per sentence, so it is made once.
  const std::string& lower_form(int index) const { return lowered_[static_cast<std::size_t>(index)]; }

  // Positions beyond the tokens extend them with the nodes' words; a second
  // node at a position is treated as an empty node.
  void prepare_positions() {
    int count = static_cast<int>(tokens_.size());
    for (const PlainNode& node : nodes_) count = std::max(count, node.position);
    tokens_.resize(count);
    node_at_.assign(count + 1, -1);
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
      PlainNode& node = nodes_[i];
      if (node.position <= 0) continue;
      if (node_at_[node.position] >= 0) {
        node.position = 0;
        continue;
      }
      node_at_[node.position] = i;
      PlainToken& token = tokens_[node.position - 1];
      if (token.form.empty()) token.form = word_of(node);
    }
    drop_empty_positions();
  }

  // Positions with neither a token nor a node (the text had nothing left for
  // them) are left out and the rest renumbered, so the words still spell the
  // text.
  void drop_empty_positions() {
    const int count = static_cast<int>(tokens_.size());
    if (std::none_of(tokens_.begin(), tokens_.end(), [](const PlainToken& token) { return token.form.empty(); }))
      return;
    std::vector<int> renumbered(count + 1, 0);
    std::vector<PlainToken> kept;
    kept.reserve(tokens_.size());
    std::vector<int> kept_nodes(1, -1);
    kept_nodes.reserve(tokens_.size() + 1);
    for (int p = 1; p <= count; ++p) {
      if (tokens_[p - 1].form.empty()) continue;
      kept.push_back(std::move(tokens_[p - 1]));
      kept_nodes.push_back(node_at_[p]);
      renumbered[p] = static_cast<int>(kept.size());
    }
    for (PlainNode& node : nodes_)
      if (node.position > 0) node.position = renumbered[node.position];
    tokens_ = std::move(kept);
    node_at_ = std::move(kept_nodes);
  }

  // A node's own word: the piece of a multi-word word that stands at its
  // position is not known here, so blanks are kept out by taking the last
  // piece (the head of a name).
  static std::string word_of(const PlainNode& node) {
    size_t blank = node.word.rfind(' ');
    return blank == std::string::npos ? node.word : node.word.substr(blank + 1);
  }

  // Adjectives, determiners and numbers standing for a noun phrase ("many of
  // the Iraqis") take nominal modifiers.
  bool used_as_noun(int node) const {
    std::string_view category = nodes_[node].category;
    if (category != "A" && category != "Det" && category != "Num") return false;
    std::string_view r = nodes_[node].relation;
    return r == "s" || r == "obj" || r == "obj2" || r == "pcomp" || r == "appo" || r == "expl";
  }

  // The auxiliary right before a verb that is not an -ing form, when it is a
  // form of be: "was eaten", "has been seen"; -1 when there is none. A
  // fronted -ed participle with be right after it is passive too
  // (Attached is the file).
  int passive_auxiliary(int verb) const {
    const int get = get_before_participle(verb);
    if (get >= 0) return get;
    return adjectival_participle(verb) ? -1 : be_before_participle(verb);
  }
  bool passive(int verb) const { return passive_auxiliary(verb) >= 0; }

  // Participles that the train treebank has after a copula (as adjectives)
  // at least twice as often as after a passive auxiliary: "I am interested",
  // "he was determined to ...".
  bool adjectival_participle(int verb) const {
    static constexpr std::string_view words[] = {
        "annoyed",     "committed", "complicated", "concerned",   "confused",   "dehydrated", "delighted", "determined",
        "excited",     "finished",  "impressed",   "interested",  "involved",   "married",    "opposed",   "overcrowded",
        "overpriced",  "pleased",   "privileged",  "qualified",   "related",    "satisfied",  "scared",    "shocked",
        "surprised",   "talented",  "tired",       "undecided",   "unemployed", "worried"};
    return verb >= 0 && std::binary_search(std::begin(words), std::end(words), lower(nodes_[verb].word));
  }

  // The form of "get" taken as the auxiliary of a past participle, with
  // no other auxiliary between them (got married, will get paid): the
  // train treebank makes it the passive auxiliary (38 of 38 such verbs);
  // -1 when there is none.
  int get_before_participle(int verb) const {
    static constexpr std::string_view gets[] = {"get", "gets", "got", "gotten", "getting"};
    if (verb < 0 || nodes_[verb].category != "V" || nodes_[verb].position <= 0) return -1;
    const std::string word = lower(nodes_[verb].word);
    if (word.size() >= 3 && word.substr(word.size() - 3) == "ing") return -1;
    const int at = nodes_[verb].position;
    int nearest = -1;
    for (int child : edit_.children(verb)) {
      const PlainNode& aux = nodes_[child];
      if (aux.relation != "aux" || aux.position <= 0 || aux.position > at) continue;
      if (nearest < 0 || aux.position > nodes_[nearest].position) nearest = child;
    }
    return nearest >= 0 && one_of(lower(nodes_[nearest].word), gets) ? nearest : -1;
  }

  // The form of be that a participle's passive or copular reading hangs on
  // (see passive_auxiliary), or -1.
  int be_before_participle(int verb) const {
    if (verb < 0 || nodes_[verb].category != "V" || nodes_[verb].position <= 0) return -1;
    const std::string word = lower(nodes_[verb].word);
    // "gonna" is "going to": an -ing form too.
    if ((word.size() >= 3 && word.substr(word.size() - 3) == "ing") || word == "gonna") return -1;
    const int at = nodes_[verb].position;
    int nearest = -1, inverted = -1;
    for (int child : edit_.children(verb)) {
      const PlainNode& aux = nodes_[child];
      if (aux.relation != "aux" || aux.position <= 0) continue;
      if (aux.position == at + 1) inverted = child;
      if (aux.position > at) continue;
      if (nearest < 0 || aux.position > nodes_[nearest].position) nearest = child;
    }
    if (nearest < 0 && inverted >= 0 && word.size() > 2 && word.substr(word.size() - 2) == "ed") nearest = inverted;
    return nearest >= 0 && nodes_[nearest].root == "be" ? nearest : -1;
  }

  // A noun phrase with a determiner joined to a noun by punctuation alone,
  // where no conjunct of that noun has a conjunction, renames it (Ahmed
  // Yassin, a religious leader).
  // So does a noun joined alone to a name, or a name joined alone to a
  // noun (James Rachels, author of ...; the subject: Purchase Agreement):
  // train 10 appos against 3 conj.
  bool apposed_noun(int node) const {
    int head = edit_.head(node);
    if (nodes_[node].category != "N" || head < 0 || nodes_[head].category != "N") return false;
    if (negated_alternative(node)) return false;
    int conjuncts = 0;
    for (int sibling : edit_.children(head)) {
      if (nodes_[sibling].relation != "conj") continue;
      if (has_child_with(sibling, "cc")) return false;
      ++conjuncts;
    }
    if (has_child_with(node, "det")) return true;
    return conjuncts == 1 && nodes_[head].position > 1 &&
           starts_upper(nodes_[head].word) != starts_upper(nodes_[node].word);
  }

  // A noun set against the one before it by "not" (the soup, not the fish;
  // a shoe store, not Macys) is its conjunct, with or without a determiner
  // or capital (train: 17 such conjuncts of a noun, 1 apposition).
  bool negated_alternative(int node) const {
    for (int child : edit_.children(node))
      if (nodes_[child].position < nodes_[node].position && lower(nodes_[child].word) == "not") return true;
    return false;
  }

  // A loose clause after a verb of saying and its colon is what the verb
  // says (The spokesman said: "It is unbelievable ..."): the treebank has
  // such clauses as ccomp (train: 28 of 28 after say, write, reply, ask,
  // tell, indicate, suggest, represent, sing; the other verbs listed are
  // their like).
  bool quoted_after_colon(int clause) const {
    const int verb = edit_.head(clause);
    if (verb < 0 || nodes_[verb].category != "V" || has_child_with(verb, "comp")) return false;
    static constexpr std::string_view verbs[] = {"say",   "write",  "reply",     "ask",   "tell",
                                                 "state", "indicate", "suggest", "represent", "sing",
                                                 "add",   "explain",  "announce", "declare"};
    if (std::find(std::begin(verbs), std::end(verbs), lower(nodes_[verb].root_or_word())) == std::end(verbs))
      return false;
    return colon_after(verb);
  }

  // Whether a colon follows the node's word.
  bool colon_after(int node) const {
    const int position = nodes_[node].position;
    return position > 0 && position < static_cast<int>(tokens_.size()) && tokens_[position].form == ":";
  }

  // A common noun heading the sentence right before a colon (NOTICE: This
  // message is confidential): a clause with its own subject after the colon
  // is its apposition to the treebank (train: 28 appos, 10 parataxis after
  // such a noun), unlike the clause after a speaker's name (GOODWYN: ...).
  bool heading_before_colon(int noun) const {
    if (noun < 0 || edit_.head(noun) >= 0 || nodes_[noun].category != "N") return false;
    return colon_after(noun) && starts_lower(nodes_[noun].root_or_word());
  }

  // A clause head (its C node, else its verb) whose verb has a subject.
  bool clause_with_subject(int clause) const {
    if (clause < 0) return false;
    if (nodes_[clause].category == "C")
      for (int child : edit_.children(clause))
        if (nodes_[child].relation == "i") return has_child_with(child, "s");
    return has_child_with(clause, "s");
  }

  // Verbs whose second object names or judges the first (call him Bob,
  // consider it a success).
  bool naming_verb(int verb) const {
    if (verb < 0 || nodes_[verb].category != "V") return false;
    static constexpr std::string_view verbs[] = {"call", "name",  "consider", "elect", "appoint",
                                                 "deem", "label", "dub",      "rename"};
    return std::find(std::begin(verbs), std::end(verbs), nodes_[verb].root) != std::end(verbs);
  }

  // The noun after a verb of saying that follows the clause it reports
  // ("We won," said Ann; ..., says a Western diplomat): the tree may take it
  // as the verb's object, the cheaper link after a verb, but it is the
  // subject (train: 31 of 31 such nouns after a closing quote).
  bool inverted_report_subject(int node) const {
    const int verb = edit_.head(node);
    if (verb < 0 || nodes_[verb].category != "V" || nodes_[node].position <= nodes_[verb].position) return false;
    static constexpr std::string_view verbs[] = {
        "said",      "says",     "asked",    "asks",      "added",     "adds",    "wrote",   "writes",    "explained",
        "explains",  "noted",    "notes",    "continued", "continues", "replied", "replies", "recalled",  "recalls",
        "declared",  "insisted", "warned",   "argued",    "argues",    "claimed", "stated",  "concluded", "reported",
        "announced", "admitted", "observed", "cautioned", "read",      "reads"};
    if (std::find(std::begin(verbs), std::end(verbs), nodes_[verb].word) == std::end(verbs)) return false;
    if (has_child_with(verb, "s")) return false;
    // Right after the closing quote the words reported need not be a clause
    // the verb took (" Land mines , " said the woman).
    static constexpr std::string_view closing_quotes[] = {"\"", "''", "\u201d"};
    const int before = nodes_[verb].position - 1;
    if (before >= 1 && one_of(tokens_[before - 1].form, closing_quotes)) return true;
    for (int clause : edit_.children(verb)) {
      if (nodes_[clause].relation != "comp" || nodes_[clause].category != "C") continue;
      for (int clause_verb : edit_.children(clause))
        if (nodes_[clause_verb].relation == "i" && nodes_[clause_verb].position > 0 &&
            nodes_[clause_verb].position < nodes_[verb].position)
          return true;
    }
    return false;
  }

  // An object that is really a predicate: after become, remain and seem
  // (become a member), the second object of a naming verb (call him Bob),
  // and the only object of its participle (a book called Dune).
  bool predicative_object(int node) const {
    int verb = edit_.head(node);
    if (verb < 0 || nodes_[verb].category != "V" || nodes_[node].position <= nodes_[verb].position) return false;
    std::string_view category = nodes_[node].category;
    if (category != "N" && category != "A" && category != "Num") return false;
    const std::string& root = nodes_[verb].root;
    if (root == "become" || root == "remain" || root == "seem") return !is_personal_pronoun(lower(nodes_[node].word));
    if (!naming_verb(verb)) return false;
    for (int sibling : edit_.children(verb)) {
      std::string_view r = nodes_[sibling].relation;
      if (sibling != node && (r == "obj" || r == "obj2") && nodes_[sibling].position > 0 &&
          nodes_[sibling].position < nodes_[node].position)
        return true;
    }
    const std::string& form = nodes_[verb].word;
    bool participle = form.size() > 2 && form.substr(form.size() - 2) == "ed";
    return participle && (nodes_[verb].relation == "mod" || passive(verb));
  }

  // A word the parse read as an adverb that opens a clause before its
  // subject (as we know, once it starts, though we tried) marks the clause.
  bool subordinator(int node) const {
    static constexpr std::string_view words[] = {"as",      "once",   "since", "though", "although", "because",
                                                 "whereas", "unless", "while", "until",  "till"};
    int verb = edit_.head(node);
    if (verb < 0 || !clausal(nodes_[verb].category) || nodes_[node].position <= 0) return false;
    if (std::find(std::begin(words), std::end(words), lower(nodes_[node].word)) == std::end(words)) return false;
    if (nodes_[node].position > nodes_[verb].position) return false;
    for (int child : edit_.children(verb))
      if (nodes_[child].relation == "s" && nodes_[child].position > nodes_[node].position) return true;
    return false;
  }

  // A day named by itself (left today, came Thursday) or a noun of time
  // with this, last, next, every, each, all or that (all winter, next time,
  // every day) is an adjunct of time, not an object.
  bool time_phrase(int node) const {
    static constexpr std::string_view days[] = {"today",    "tomorrow", "tonight", "yesterday", "monday",
                                                "tuesday",  "wednesday", "thursday", "friday",   "saturday",
                                                "sunday"};
    static constexpr std::string_view times[] = {
        "time",   "times",   "day",     "days",    "week",    "weeks",     "month",   "months", "year",
        "years",  "night",   "nights",  "morning", "evening", "afternoon", "weekend", "hour",   "hours",
        "minute", "minutes", "winter",  "summer",  "spring",  "fall",      "autumn",  "season", "semester"};
    static constexpr std::string_view determiners[] = {"this", "last", "next", "every", "each", "all", "that"};
    const std::string word = lower(nodes_[node].word);
    if (one_of(word, days)) return true;
    if (!one_of(word, times)) return false;
    for (int child : edit_.children(node))
      if (one_of(lower(nodes_[child].word), determiners)) return true;
    return false;
  }

  // A part of the day, a week, a summer or a year that the parse made the
  // object of the verb before it (leave the morning of the 27th, worked
  // nights, stayed a week) tells when or how long: the train treebank has
  // such nouns bare after a verb as obliques 126 times and objects 14 times,
  // besides "spend" and "waste", whose time is their object.
  bool period_after_verb(int node) const {
    static constexpr std::string_view periods[] = {"afternoon", "afternoons", "evening", "evenings", "morning",
                                                   "mornings",  "night",      "nights",  "summer",   "week",
                                                   "weeks",     "year",       "years"};
    const int verb = edit_.head(node);
    return verb >= 0 && nodes_[verb].category == "V" && nodes_[node].position > nodes_[verb].position &&
           nodes_[verb].root != "spend" && nodes_[verb].root != "waste" && one_of(lower(nodes_[node].word), periods);
  }

  // Nouns that stand bare after a verb as adjuncts of time, measure or
  // degree (left yesterday, walked a mile, helped a lot), reflexives (did it
  // myself) and names (thanks Jeff). Other nouns that a parse hangs bare
  // from the verb before them, with words between the two, are objects the
  // verb could not reach (shared with you some facts, find attached the
  // letter): the train treebank has 81 such nouns as obj against 38 as obl.
  bool adverbial_noun(int node) const {
    static constexpr std::string_view words[] = {
        "a.m.", "afternoon", "afternoons", "am", "april", "august", "autumn", "bit", "day", "days", "decade",
        "decades", "december", "degree", "degrees", "evening", "evenings", "fall", "february", "feet", "foot",
        "friday", "hour", "hours", "inch", "inches", "january", "july", "june", "kilometers", "kilometre",
        "kilometres", "little", "lot", "march", "may", "mile", "miles", "min.", "mins.", "minute", "minutes",
        "moment", "monday", "month", "months", "morning", "mornings", "night", "nights", "notch", "november",
        "october", "p.m.", "percent", "pm", "saturday", "season", "second", "seconds", "semester", "september",
        "spring", "summer", "sunday", "thursday", "time", "times", "today", "tommorow", "tomorrow", "tonight",
        "tuesday", "way", "wednesday", "week", "weekend", "weekends", "weeks", "while", "winter", "year", "years",
        "yesterday"};
    static_assert(std::is_sorted(std::begin(words), std::end(words)));
    const std::string word = lower(nodes_[node].word);
    if (reflexive(word) || starts_upper(nodes_[node].word)) return true;
    return std::binary_search(std::begin(words), std::end(words), word);
  }

  // A noun hanging bare from the verb before it that is no adverbial noun.
  bool object_after_verb(int node) const {
    int verb = edit_.head(node);
    return verb >= 0 && nodes_[verb].category == "V" && nodes_[node].position > nodes_[verb].position &&
           !adverbial_noun(node);
  }

  // A relative or question pronoun before its verb taken as the verb's
  // only object, where a preposition without object follows the verb (what
  // he was talking about, a deadline that we report against), is the
  // object of that preposition: obl (train: 7 obl, 2 obj).
  bool object_of_stranded_preposition(int node) const {
    static constexpr std::string_view pronouns[] = {"that", "what", "which", "who", "whom"};
    const int verb = edit_.head(node);
    if (verb < 0 || nodes_[verb].category != "V" || nodes_[node].position <= 0 ||
        nodes_[node].position > nodes_[verb].position)
      return false;
    if (!one_of(lower(nodes_[node].word), pronouns)) return false;
    bool stranded = false;
    for (int child : edit_.children(verb)) {
      const std::string_view r = nodes_[child].relation;
      if (child != node && (r == "obj" || r == "obj2" || r == "comp") && nodes_[child].position > 0) return false;
      if (nodes_[child].category == "Prep" && r == "mod" && bare_after_verb(child) && !verb_particle(child))
        stranded = true;
    }
    return stranded;
  }

  // A preposition without object after its verb that is one of the usual
  // particles (give up, find out, lay off), unless the train treebank has it
  // mostly as an adverb of that verb (come out, go away), or that the
  // treebank has as a particle of that verb (check in, go on), is the verb's
  // particle.
  bool verb_particle(int node) const {
    static constexpr std::string_view particles[] = {"up", "out", "off", "down"};
    if (!bare_after_verb(node)) return false;
    const std::string word = lower(nodes_[node].word);
    const std::string verb = lower(nodes_[edit_.head(node)].root_or_word());
    return (one_of(word, particles) && !listed_adverb(verb, word)) || listed_particle(verb, word);
  }

  // Words that the train treebank has after a verb as its adverb at least
  // twice as often as its particle (in 95 to 32, away 55 to 9, back 127 to
  // 17): a verb item with one of them (breathe in, turn away) writes it as an
  // adverb unless the pair itself is a listed particle (check in, give away).
  static bool adverb_after_most_verbs(std::string_view word) {
    static constexpr std::string_view adverbs[] = {"along", "around", "away", "back", "forward", "in", "together"};
    return one_of(word, adverbs);
  }

  // A form in -ing right after the verb it hangs from, when that verb takes
  // a gerund as its complement (started doing it, keep practicing, fear
  // going): train has 142 of 148 such gerunds as xcomp.
  bool gerund_complement(int node) const {
    static constexpr std::string_view verbs[] = {
        "admit",  "advise", "avoid",  "begin",     "consider", "continue", "delay",     "deny",
        "enjoy",  "fear",   "finish", "go",        "hate",     "keep",     "like",      "love",
        "mind",   "miss",   "postpone", "practice", "propose", "quit",     "recall",    "recommend",
        "remember", "resist", "risk", "start",     "stop",     "suggest",  "try"};
    const int verb = edit_.head(node);
    if (verb < 0 || nodes_[verb].category != "V" || nodes_[verb].position <= 0 ||
        nodes_[node].position != nodes_[verb].position + 1 || !lower(nodes_[node].word).ends_with("ing"))
      return false;
    return std::binary_search(std::begin(verbs), std::end(verbs), lower(nodes_[verb].root_or_word()));
  }

  // Whether the word right after the node is read as a preposition.
  bool preposition_after(int node) const {
    const int next = node_right_after(node);
    return next >= 0 && nodes_[next].category == "Prep";
  }

  // The node of the word right after the node's word, or -1 (none, or the
  // node is the empty clause head).
  int node_right_after(int node) const {
    const int p = nodes_[node].position + 1;
    return p > 1 && p <= static_cast<int>(tokens_.size()) ? node_at_[p] : -1;
  }

  // Whether the node's word is a listed particle of the verb it hangs from.
  bool listed_particle_of_head(int node) const {
    const int verb = edit_.head(node);
    return verb >= 0 && listed_particle(lower(nodes_[verb].root_or_word()), lower(nodes_[node].word));
  }

  // A word after its verb with no word below it.
  bool bare_after_verb(int node) const {
    int verb = edit_.head(node);
    if (verb < 0 || nodes_[verb].category != "V" || nodes_[node].position <= nodes_[verb].position) return false;
    for (int child : edit_.children(node))
      if (nodes_[child].position > 0) return false;
    return true;
  }

  // Whether the node is a word (no empty node) and another object of its
  // head follows it.
  bool object_follows(int node) const {
    int head = edit_.head(node);
    if (head < 0 || nodes_[node].position <= 0) return false;
    for (int sibling : edit_.children(head))
      if (sibling != node && nodes_[sibling].relation == "obj" && nodes_[sibling].position > nodes_[node].position &&
          !measure_after_object(sibling))
        return true;
    return false;
  }

  // "a bit" taken as a second object (turn up the sound a bit, handle him a
  // little bit) measures the verb: the train treebank has 8 such unmarked
  // obliques in 9, the other one with "of" after it (a bit of food).
  bool measure_after_object(int node) const {
    if (nodes_[node].relation != "obj" || lower(nodes_[node].root_or_word()) != "bit") return false;
    for (int child : edit_.children(node))
      if (nodes_[child].category == "Prep") return false;
    const int head = edit_.head(node);
    return head >= 0 && nodes_[head].category == "V" && object_precedes(node);
  }

  // Whether the node is a word and another object of its head stands
  // between the head and it (not a fronted one: what they tell you).
  bool object_precedes(int node) const {
    int head = edit_.head(node);
    if (head < 0 || nodes_[node].position <= 0) return false;
    for (int sibling : edit_.children(head)) {
      const std::string& r = nodes_[sibling].relation;
      if (sibling != node && (r == "obj" || r == "obj2") && nodes_[sibling].position > nodes_[head].position &&
          nodes_[sibling].position < nodes_[node].position)
        return true;
    }
    return false;
  }

  // Whether a phrase of "to" hangs from the node's head after the node.
  bool to_phrase_follows(int node) const {
    int head = edit_.head(node);
    if (head < 0) return false;
    for (int sibling : edit_.children(head))
      if (nodes_[sibling].relation == "mod" && nodes_[sibling].category == "Prep" &&
          nodes_[sibling].position > nodes_[node].position && lower(nodes_[sibling].word) == "to")
        return true;
    return false;
  }

  // The first of two objects of a verb of telling or giving (gave the dog a
  // bone), or of any verb when it is a personal or reflexive pronoun (got
  // him a drink, find yourself a seat), or a personal pronoun after a verb
  // of telling or giving (tell me that ..., charge them for ...), is the
  // recipient. A noun or another pronoun first of two objects of another
  // verb is rather its object, the second one being misread (make this a
  // priority; train: 17 obj against 2 iobj).
  bool recipient(int node) const {
    int head = edit_.head(node);
    if (head < 0) return false;
    static constexpr std::string_view pronouns[] = {"me", "you", "him", "her", "us", "them"};
    static constexpr std::string_view verbs[] = {
        "give",   "tell",  "ask",    "charge", "feed",  "show",  "trust",   "send", "allow",  "remind",  "pay",
        "inform", "email", "assure", "notify", "teach", "offer", "promise", "owe",  "advise", "instruct",
        "convince", "urge", "warn", "cause", "reassure"};
    const std::string word = lower(nodes_[node].word);
    const bool giving = one_of(nodes_[head].root, verbs);
    const bool personal = one_of(word, pronouns);
    if (object_follows(node) && (giving || personal || reflexive(word))) return true;
    if (!giving) return false;
    // The second of two objects is what is given or told (tell me the
    // total), and a pronoun given to someone named by "to" after it (send
    // them to you) is the thing given: the train treebank has both as obj.
    if (object_precedes(node)) return false;
    if (personal) return !to_phrase_follows(node);
    // Any object of such a verb that a clause follows (told reporters that
    // ..., allow providers to ...), and any of those that name the one told
    // (notify the sender, tell Val): the train treebank has the only noun
    // object of tell, ask, allow, trust, convince, urge and warn as iobj at
    // least 2.5 times as often as obj.
    static constexpr std::string_view telling[] = {"notify", "inform", "advise",   "assure", "remind", "tell",
                                                   "ask",    "allow",  "convince", "trust",  "urge",   "warn"};
    static constexpr std::string_view things[] = {"this",      "that",     "these",    "those",     "it",
                                                  "something", "anything", "nothing",  "everything"};
    // Nouns of what is told or asked (ask questions, tell the truth), as
    // the train treebank has them after these verbs: always obj.
    static constexpr std::string_view told[] = {"access", "joke",   "lie",   "name",  "option", "price",
                                                "question", "reason", "secret", "story", "thing", "truth"};
    std::string noun = lower(nodes_[node].root_or_word());
    if (one_of(nodes_[head].root, telling) && !one_of(word, things) && !one_of(noun, told)) return true;
    for (int sibling : edit_.children(head))
      if (nodes_[sibling].relation == "comp" &&
          (nodes_[sibling].position <= 0 || nodes_[sibling].position > nodes_[node].position))
        return true;
    return false;
  }

  // "it" before seem or appear stands in for a clause (it seems that ...,
  // it seems clear to me that ..., it seems like ...): the treebank has it
  // as expletive nearly three times in four, and the parse does not always
  // find the clause.
  bool raising_it(int node) const {
    int head = edit_.head(node);
    if (head < 0 || lower(nodes_[node].word) != "it" || nodes_[node].position > nodes_[head].position) return false;
    const std::string& verb = nodes_[head].root;
    if (verb != "seem" && verb != "appear") return false;
    // Only before a clause (it seems that ..., it seems to ..., it seems
    // like he ...): "it" that seems a thing (it seems like a stretch, what
    // it seems) is the subject (train: 13 of 14 before a clause are
    // expletives, 3 of 3 without one are subjects).
    for (int child : edit_.children(head)) {
      const std::string& r = nodes_[child].relation;
      if (r == "comp" || r == "para" || (r == "mod" && nodes_[child].category == "C")) return true;
    }
    return false;
  }

  // "that" taken as the object of a relative clause whose verb can have no
  // object of its own there (a passive: the fact that Jews were killed; a
  // verb with another object: an adage that you follow the money) is the
  // complementiser of a clause that completes its noun.
  bool complementiser_that(int node) const {
    int head = edit_.head(node);
    if (head < 0 || lower(nodes_[node].word) != "that") return false;
    // It hangs from the clause's verb, or from the clause itself.
    return noun_complement(nodes_[head].relation == "i" ? edit_.head(head) : head, node);
  }

  // A relative clause whose verb is passive or has an object of its own
  // besides `object` (its "that") cannot have its "that" as object: the
  // clause completes its noun.
  bool noun_complement(int clause, int object) const {
    if (clause < 0 || nodes_[clause].relation != "rel") return false;
    if (after_content_noun(clause, object)) return true;
    for (int verb : edit_.children(clause)) {
      if (nodes_[verb].relation != "i") continue;
      if (passive(verb)) return true;
      for (int other : edit_.children(verb))
        if (other != object && nodes_[other].relation == "obj" && nodes_[other].position > 0) return true;
    }
    return false;
  }

  // A clause of `clause` (rel) whose "that" (`that`: the complementiser
  // itself or a word read as its object) comes right after a noun of what
  // is said, thought or known (the fact that he came, the feeling that I
  // mattered) completes that noun: right after these nouns the train
  // treebank has no relative "that", and 50 of 51 complementisers open a
  // clause of the noun.
  bool after_content_noun(int clause, int that) const {
    static constexpr std::string_view nouns[] = {
        "allegation", "assertion", "assumption",  "belief",     "claim",   "conclusion",  "consensus",
        "doubt",      "evidence",  "expectation", "fact",       "fear",    "feeling",     "hope",
        "idea",       "impression", "indication", "likelihood", "news",    "notion",      "perception",
        "possibility", "premise",  "probability", "proof",      "realisation", "realization", "reminder",
        "rumor",      "rumour",    "suggestion",  "suspicion"};
    int noun = edit_.head(clause);
    if (noun < 0 || nodes_[noun].category != "N" || nodes_[noun].position <= 0 ||
        nodes_[that].position != nodes_[noun].position + 1 || lower(nodes_[that].word) != "that")
      return false;
    return std::binary_search(std::begin(nouns), std::end(nouns), lower(nodes_[noun].root_or_word()));
  }

  // The "that" of a relative clause taken as an object (of its verb or of
  // the clause itself), or -1.
  int that_object(int clause) const {
    auto is_that_object = [&](int child) {
      return (nodes_[child].relation == "obj" || nodes_[child].relation == "obj2") &&
             lower(nodes_[child].word) == "that";
    };
    for (int child : edit_.children(clause)) {
      if (is_that_object(child)) return child;
      if (nodes_[child].relation != "i") continue;
      for (int object : edit_.children(child))
        if (is_that_object(object)) return object;
    }
    return -1;
  }

  // A word that is mostly a preposition, read as an adverb of the noun right
  // after it (about our lifestyle, around the corner): the train treebank
  // has such words before their noun as case markers far more often than as
  // adverbs (about 274 to 16, around 59 to 2).
  bool preposition_before_noun(int node) const {
    static constexpr std::string_view words[] = {"about",  "above", "after",  "around", "as",     "before",
                                                 "below",  "in",    "inside", "near",   "on",     "over",
                                                 "through", "under", "within", "without"};
    int head = edit_.head(node);
    if (head < 0 || nodes_[head].category != "N" || nodes_[node].position <= 0 ||
        nodes_[node].position >= nodes_[head].position)
      return false;
    const std::string word = lower(nodes_[node].word);
    return std::binary_search(std::begin(words), std::end(words), word) &&
           !approximator_after_preposition(node, head, word);
  }

  // "about" or "around" right after the preposition whose object is its noun
  // measures the amount that follows (in about a month, for around 20
  // dollars): the train treebank has such words as adverbs 22 times and as
  // case markers twice.
  bool approximator_after_preposition(int node, int noun, std::string_view word) const {
    if (word != "about" && word != "around") return false;
    const int preposition = edit_.head(noun);
    return preposition >= 0 && nodes_[preposition].category == "Prep" &&
           nodes_[preposition].position == nodes_[node].position - 1;
  }

  // An -ing word the parse read as a noun and made the predicate of "be",
  // with nothing a noun takes (determiner, possessor, adjective, number,
  // compound): a verb in its progressive form (are rooting for the party),
  // whose "be" is its auxiliary and whose phrases are obliques (held-out
  // train: 5 of 5 such words; be + -ing verb in the train treebank: aux
  // 1,038 times, cop 31).
  bool progressive_noun(int node) const {
    if (node < 0 || nodes_[node].category != "N" || nodes_[node].relation != "pred") return false;
    const int be = edit_.head(node);
    if (be < 0 || nodes_[be].category != "VBE" || nodes_[node].position <= nodes_[be].position) return false;
    const std::string& word = nodes_[node].word;
    if (word.size() <= 4 || !word.ends_with("ing") || word.ends_with("thing") ||
        !std::islower(static_cast<unsigned char>(word[0])))
      return false;
    for (int child : edit_.children(node)) {
      const std::string_view r = nodes_[child].relation;
      if (r == "det" || r == "gen" || r == "num" || r == "nn" || (r == "mod" && nodes_[child].category == "A"))
        return false;
    }
    return true;
  }

  // The copula of a progressive verb read as a noun is its auxiliary.
  void progressive_be() {
    for (int node = 0; node < edit_.size(); ++node)
      if (alive(node) && relations_[node] == "cop" && edit_.head(node) >= 0 && progressive_[edit_.head(node)])
        relations_[node] = "aux";
  }

  // Whether an adverb the conversion makes a preposition (around, above:
  // see preposition_before_noun) hangs from the noun: the noun is then no
  // object but an oblique (swirls around your body; held-out train: 11 of
  // 14 such objects are obl, 1 nmod).
  bool takes_preposition(int noun) const {
    for (int child : edit_.children(noun))
      if (nodes_[child].category == "Adv" && nodes_[child].relation == "mod" && preposition_before_noun(child))
        return true;
    return false;
  }

  // A lowercase point of the compass (west, northeast).
  bool compass_point(int node) const {
    static constexpr std::string_view points[] = {"north",     "south",     "east",      "west",
                                                  "northeast", "northwest", "southeast", "southwest"};
    return node >= 0 && std::find(std::begin(points), std::end(points), nodes_[node].word) != std::end(points);
  }

  // A compass point read as a noun with an "of" phrase right after it (50
  // km west of Baghdad, just north of Miami) is an adverb to the treebank
  // (train: 11 adverbs to 3 nouns), and the distance before it an unmarked
  // oblique; with a determiner it names a region (the west of Iraq).
  bool direction_of_place(int node) const {
    if (!compass_point(node) || nodes_[node].category != "N" || has_child_with(node, "det")) return false;
    for (int child : edit_.children(node))
      if (nodes_[child].category == "Prep" && lower(nodes_[child].word) == "of" &&
          nodes_[child].position == nodes_[node].position + 1)
        return true;
    return false;
  }

  // Whether the noun has a determiner after the given position.
  bool determiner_after(int noun, int position) const {
    for (int child : edit_.children(noun))
      if (nodes_[child].relation == "det" && nodes_[child].position > position) return true;
    return false;
  }

  // "all" or "half" before the noun's own determiner or possessive (all
  // the people, all my friends, half the time): the train treebank has it
  // as a predeterminer (117 of 119).
  bool predeterminer(int index, int noun) const {
    const std::string word = lower(nodes_[index].word);
    if (noun < 0 || (word != "all" && word != "half")) return false;
    for (int child : edit_.children(noun))
      if ((nodes_[child].relation == "det" || nodes_[child].relation == "gen") &&
          nodes_[child].position > nodes_[index].position)
        return true;
    return false;
  }

  bool has_child_with(int node, std::string_view relation) const {
    for (int child : edit_.children(node))
      if (nodes_[child].relation == relation) return true;
    return false;
  }

  // A noun before another: a compound, except a noun before a number (PM
  // in 8:00 PM, Sept. in Sept. 24) and "couple" (a couple days), which the
  // train treebank has as nmod (18 of 18, 10 of 11), and "per" (per month),
  // a preposition (13 of 13) unless "cent" follows it.
  std::string compound_relation(int index) const {
    const int head = edit_.head(index);
    const std::string word = lower(nodes_[index].word);
    if (head < 0) return "compound";
    if (nodes_[head].category == "Num" || word == "couple") return "nmod:unmarked";
    if (word == "per" && lower(nodes_[head].word) != "cent") return "case";
    // The measure of an age read as a noun compound (ten years old): the
    // train treebank has it as an unmarked oblique (9 of 10).
    if (lower(nodes_[head].word) == "old") return "obl:unmarked";
    return "compound";
  }

  std::string ud_relation(int index) const {
    const PlainNode& node = nodes_[index];
    std::string_view r = node.relation;
    std::string_view category = node.category;
    int head = edit_.head(index);
    std::string_view head_category = head >= 0 ? std::string_view(nodes_[head].category) : std::string_view();
    bool under_noun = (nominal(head_category) && !progressive_[head]) || (head >= 0 && used_as_noun(head));
    if (r.empty()) return "dep";
    if ((r == "appo" || r == "obj" || r == "mod") && direction_of_place(index)) return "advmod";
    if (r == "nn" && direction_of_place(head)) return "obl:unmarked";
    if (r == "s" && raising_it(index)) return "expl";  // It seems that ...
    if (r == "s") return std::string(clausal(category) ? "csubj" : "nsubj") + (passive(head) ? ":pass" : "");
    if (r == "expl") return "expl";
    if (r == "obj" && inverted_report_subject(index)) return "nsubj";
    if (r == "obj" && predicative_object(index)) return "xcomp";
    if (r == "obj" && (time_phrase(index) || period_after_verb(index))) return "obl";
    if (r == "obj" && object_of_stranded_preposition(index)) return "obl";
    if ((r == "obj" || r == "obj2") && takes_preposition(index)) return under_noun ? "nmod" : "obl";
    if ((r == "obj" || r == "obj2") && complementiser_that(index)) return "mark";
    // "that" taken as the first of two objects opens the clause of the
    // second (train: 12 mark, 1 obj).
    if (r == "obj" && lower(node.word) == "that" && object_follows(index)) return "mark";
    // A first object with no second one but a phrase of "to" after it
    // (give them to a library, feed it to the snake) is the thing given.
    if (r == "obj2" && !object_follows(index) && to_phrase_follows(index)) return "obj";
    if (r == "obj" && measure_after_object(index)) return "obl:unmarked";
    if (r == "obj" || r == "obj2") return naming_verb(head) ? "obj" : r == "obj2" || recipient(index) ? "iobj" : "obj";
    // After an expletive (there was a demonstration) the noun the copula
    // took as its predicate is the subject, and the copula the head.
    if (r == "pred" && head_category == "VBE" && category != "Prep" && has_child_with(head, "expl") &&
        !has_child_with(head, "s"))
      return "nsubj";
    if (r == "pred") return head_category == "VBE" ? "pred" : "xcomp";
    if (r == "comp") return under_noun ? "acl" : category == "C" ? "ccomp" : "xcomp";
    if (r == "aux" && lower(node.word) == "to") return "mark";
    if (r == "aux" && be_before_participle(head) == index) return adjectival_participle(head) ? "cop" : "aux:pass";
    if (r == "aux" && get_before_participle(head) == index) return "aux:pass";
    if (r == "aux") return "aux";
    if (r == "det") return predeterminer(index, head) ? "det:predet" : "det";
    if (r == "gen") return "nmod:poss";
    if (r == "poss") return "case";
    if (r == "nn") return compound_relation(index);
    if (r == "num") return "nummod";
    if (r == "prt") return "compound:prt";
    if (r == "rel") {
      const int that = that_object(index);
      if (that < 0 && after_content_noun(index, index)) return "acl";
      return that >= 0 && noun_complement(index, that) ? "acl" : "acl:relcl";
    }
    if (r == "appo") return "appos";
    if (r == "conj") return apposed_noun(index) ? "appos" : "conj";
    if (r == "cc") return "cc";
    if (r == "punc") return "punct";
    if (r == "para") {
      if (quoted_after_colon(index)) return "ccomp";
      return heading_before_colon(head) && clause_with_subject(index) ? "appos" : "parataxis";
    }
    if (r == "list") return "list";
    if (r == "voc") return "vocative";
    if (r == "disc") return "discourse";
    if (r == "lex-dep") return "fixed";
    if (r == "i" || r == "pcomp" || r == "lex-mod" || r == "cop") return std::string(r);  // resolved below
    if (r == "mod") {
      if (category == "Prep" && verb_particle(index)) return "compound:prt";
      // Bare in and on after their verb are adverbs (come in, move on), and
      // so are the words the treebank has mostly as adverbs after any verb
      // (turn away, get back) or as adverbs of this verb (come out).
      if (category == "Prep" && bare_after_verb(index) &&
          (lower(node.word) == "in" || lower(node.word) == "on" || adverb_after_most_verbs(node.word) ||
           listed_adverb(lower(nodes_[head].root_or_word()), lower(node.word))))
        return "advmod";
      // Under an adjective standing for a noun phrase (the largest in the
      // world, the least of the people) the phrase is oblique (train: 5 of 6).
      if (category == "Prep" && head >= 0 && head_category == "A" && nodes_[head].relation == "pcomp") return "obl";
      // "west of Baghdad": the direction is an adverb, its phrase oblique;
      // so is the phrase of "several" (several of the places: train 4 of
      // 4), which the treebank has as an adjective.
      if (category == "Prep")
        return under_noun && !direction_of_place(head) && lower(nodes_[head].word) != "several" ? "nmod" : "obl";
      // "such" and "quite" before the determiner of their noun (such a mess,
      // quite a bit: train 13 of 15 for quite) are predeterminers; after it
      // (no such thing) "such" is an adjective.
      if ((lower(node.word) == "such" || lower(node.word) == "quite") && under_noun &&
          determiner_after(head, node.position))
        return "det:predet";
      // "a little" measuring a verb or adjective (a little suspicious) is
      // a noun phrase to the treebank: obl.
      if ((category == "A" || category == "Adv") && lower(node.word) == "little" && has_child_with(index, "det") &&
          !under_noun)
        return "obl";
      // "more than 60", "less than 300": a comparative measuring a number
      // is its adverb (train: 16 of 16).
      static constexpr std::string_view comparatives[] = {"more", "less", "fewer"};
      if (category == "A" && head_category == "Num" && one_of(lower(node.word), comparatives)) return "advmod";
      if (category == "A") return clausal(head_category) || head_category == "Adv" ? "advmod" : "amod";
      if (category == "Adv" && preposition_before_noun(index)) return "case";
      // An adverb the treebank has as this verb's particle (meet up), or one
      // of the usual particles the treebank does not have mostly as an
      // adverb of the verb (moved out, close down) unless a preposition
      // follows it (talk down to you, walk down in the basement).
      if (category == "Adv" && bare_after_verb(index) &&
          (listed_particle_of_head(index) || (verb_particle(index) && !preposition_after(index))))
        return "compound:prt";
      if (category == "Adv") return subordinator(index) ? "mark" : "advmod";
      // A reflexive right after the noun it stresses (the hotel itself) is
      // the treebank's unmarked modifier (train: 22 of 22).
      if (category == "N" && under_noun && reflexive(lower(node.word))) return "nmod:unmarked";
      if (category == "N") return under_noun ? "nmod" : object_after_verb(index) ? "obj" : "obl";
      if (category == "Num") return under_noun ? "nmod" : "obl";
      // A verb before its noun is an adjectival participle (the proposed plan).
      if (category == "V" && under_noun && node.position > 0 && node.position < nodes_[head].position) return "amod";
      if (category == "V" && !under_noun && gerund_complement(index)) return "xcomp";
      if (clausal(category)) return under_noun ? "acl" : "advcl";
      if (category == "Det") return "det";
      if (category == "Intj") return "discourse";
      if (category == "Punc") return "punct";
    }
    return "dep";
  }

  bool alive(int node) const { return alive_[node]; }

  // An empty node gives its place to its i child, else its pred child, else
  // its largest child (fragments; a fragment opened by a conjunction may give
  // way to the one before it); the other children go under that one.
  void remove_empty_nodes() {
    alive_.assign(edit_.size(), 1);
    std::vector<int> size(edit_.size(), 0);
    // The leftmost word of each subtree that is not punctuation (-1: none).
    std::vector<int> first_word(edit_.size(), -1);
    for (int node : edit_.post_order()) {
      size[node] = nodes_[node].position > 0 ? 1 : 0;
      for (int child : edit_.children(node)) size[node] += alive_[child] ? size[child] : 0;
      first_word[node] = leftmost_word(node, first_word);
      if (nodes_[node].position > 0) continue;
      int chosen = heading_child(node, size, first_word);
      if (chosen < 0) {
        alive_[node] = 0;
        continue;
      }
      const int conjunct = nodes_[node].relation.empty() ? chosen : -1;
      if (conjunct >= 0) chosen = first_of_coordinated_pieces(node, chosen, first_word);
      bool headed_by_noun = false;
      if (conjunct >= 0 && chosen == conjunct) {
        chosen = noun_before_clause(node, chosen, first_word);
        headed_by_noun = chosen != conjunct;
      }
      edit_.promote(chosen, node);
      alive_[node] = 0;
      // A word-less node without relation (the fragments) leaves a root.
      relations_[chosen] = !nodes_[node].relation.empty() ? relations_[node] : edit_.head(chosen) >= 0 ? "dep" : "root";
      std::vector<int> others(edit_.children(node));
      for (int child : others) {
        if (!alive_[child]) continue;
        edit_.set_head(child, chosen);
        if (nodes_[child].relation.empty()) relations_[child] = "dep";
      }
      if (conjunct >= 0 && conjunct != chosen) relations_[conjunct] = headed_by_noun ? "parataxis" : "conj";
    }
  }

  // The living child that takes the place of the word-less `node`: its i
  // child, else a pred child or a clause, else the child heading the most
  // words (`size`); -1 when no child lives. Of several clause fragments the
  // first heads, not the largest: the later ones are mostly afterthoughts
  // and run-on clauses (on the train split, parsed, this moved 25 roots to
  // their gold place and 4 away from it).
  int heading_child(int node, const std::vector<int>& size, const std::vector<int>& first_word) const {
    auto rank = [&](int c) {
      if (relations_[c] == "i") return 3;
      // Among fragments, a clause (a verb that hung from its clause head)
      // heads rather than a larger piece without one.
      if (nodes_[c].relation == "pred" || nodes_[c].relation == "i") return 2;
      return 1;
    };
    const bool fragments = nodes_[node].relation.empty();
    auto starts = [&](int c) { return first_word[c] >= 0 ? nodes_[first_word[c]].position : 1 << 30; };
    int chosen = -1;
    for (int child : edit_.children(node)) {
      if (!alive_[child]) continue;
      if (chosen < 0 || rank(child) > rank(chosen)) {
        chosen = child;
      } else if (rank(child) == rank(chosen)) {
        const bool better = fragments && rank(child) == 2 ? starts(child) < starts(chosen) : size[child] > size[chosen];
        if (better) chosen = child;
      }
    }
    return chosen;
  }

  // The leftmost word below `node` (itself included) that is not
  // punctuation, from the children's answers.
  int leftmost_word(int node, const std::vector<int>& first_word) const {
    int best = nodes_[node].position > 0 && nodes_[node].category != "Punc" ? node : -1;
    for (int child : edit_.children(node)) {
      const int word = alive_[child] ? first_word[child] : -1;
      if (word >= 0 && (best < 0 || nodes_[word].position < nodes_[best].position)) best = word;
    }
    return best;
  }

  // Pieces of a sentence the parse could not join: when the piece chosen to
  // head opens with a coordinating conjunction (Incredibly rude | and I
  // will not return), the piece before it heads instead and the chosen one
  // is its conjunct, as the treebank joins such pieces. Only one adjective
  // or verb piece before it heads so, or a noun piece set off by a comma
  // (without one a noun piece is rather the subject the parse missed:
  // Neither me | nor my son have had), and only a conjunction of the chosen
  // piece's own head counts (not Lo | and behold, they ...).
  int first_of_coordinated_pieces(int node, int chosen, const std::vector<int>& first_word) const {
    const int opening = first_word[chosen];
    if (opening < 0 || nodes_[opening].relation != "cc" || edit_.head(opening) != chosen) return chosen;
    int first = -1;
    for (int child : edit_.children(node)) {
      const int word = alive_[child] ? first_word[child] : -1;
      if (word < 0 || child == chosen || nodes_[word].position > nodes_[opening].position) continue;
      if (first >= 0) return chosen;
      first = child;
    }
    if (first < 0) return chosen;
    static constexpr std::string_view heads[] = {"A", "V", "VBE"};
    const std::string& category = nodes_[first].category;
    const int before = nodes_[opening].position - 1;  // the word before the conjunction
    if (category == "N" && before >= 1 && (tokens_[before - 1].form == "," || tokens_[before - 1].form == ";"))
      return first;
    return std::find(std::begin(heads), std::end(heads), category) != std::end(heads) ? first : chosen;
  }

  // Pieces of a sentence the parse could not join: a noun phrase set off by
  // a comma before a clause piece with its own subject (What a fantastic
  // store, I love this place) heads it, and the clause is its parataxis, as
  // the treebank joins such pieces; with no other piece beside them. Not so
  // a bare word, a name or a greeting (rather a vocative or discourse word),
  // a phrase of time or manner (Last night, ...; This way, ...: adjuncts),
  // nor a clause of saying or thinking (Edible ones, I hope), rather
  // parenthetical.
  int noun_before_clause(int node, int clause, const std::vector<int>& first_word) const {
    static constexpr std::string_view thinking[] = {"hope",    "think", "guess", "believe",
                                                    "suppose", "bet",   "say",   "know"};
    const int opening = first_word[clause];
    if (opening < 0 || nodes_[clause].relation != "i" || !has_child_with(clause, "s")) return clause;
    if (one_of(lower(nodes_[clause].root_or_word()), thinking)) return clause;
    const int before = nodes_[opening].position - 1;  // the word before the clause
    if (before < 2 || tokens_[before - 1].form != ",") return clause;
    int noun = -1;
    for (int child : edit_.children(node)) {
      if (!alive_[child] || child == clause) continue;
      if (noun >= 0) return clause;
      noun = child;
    }
    if (noun < 0 || nodes_[noun].category != "N" || first_word[noun] < 0) return clause;
    if (nodes_[first_word[noun]].position >= before || time_phrase(noun) || lower(nodes_[noun].word) == "way" ||
        has_child_with(noun, "disc"))
      return clause;
    const std::vector<int>& words = edit_.children(noun);
    if (std::none_of(words.begin(), words.end(),
                     [&](int w) { return nodes_[w].position > 0 && nodes_[w].category != "Punc"; }))
      return clause;
    return starts_lower(nodes_[noun].root_or_word()) ? noun : clause;
  }

  // A word heading `relation` children gives its place to the first of them
  // and hangs from it with `demoted`; its other dependents follow, except the
  // words of its own multi-word item. Innermost first.
  void give_way(std::string_view relation, std::string_view demoted) {
    for (int node : edit_.post_order()) {
      if (!alive(node) || nodes_[node].position <= 0) continue;
      int chosen = -1;
      for (int child : edit_.children(node))
        if (alive(child) && relations_[child] == relation && (chosen < 0 || child < chosen)) chosen = child;
      if (chosen < 0) continue;
      if (relation == "pred" && nodes_[node].category != "VBE") continue;
      edit_.promote(chosen, node);
      relations_[chosen] = relations_[node];
      relations_[node] = std::string(demoted);
      // A preposition before a clause (for protecting his clan) is its mark,
      // and the clause an adverbial or adnominal clause.
      if (demoted == "case" && clausal(nodes_[chosen].category)) {
        relations_[node] = "mark";
        if (relations_[chosen] == "obl") relations_[chosen] = "advcl";
        if (relations_[chosen] == "nmod") relations_[chosen] = "acl";
      }
      std::vector<int> others(edit_.children(node));
      for (int child : others) {
        if (!alive(child) || relations_[child] == "lex-mod" || relations_[child] == "fixed") continue;
        edit_.set_head(child, chosen);
        // A second predicate after an inverted one (Here is the file) is the
        // subject; after the copula's only predicate it is a complement.
        if (relations_[child] == relation && relation == "pred")
          relations_[child] = nodes_[chosen].position < nodes_[node].position ? "nsubj" : "xcomp";
      }
    }
  }

  // A form of be with neither predicate nor expletive whose first
  // prepositional phrase after it hangs from it as an adjunct (they are all
  // from Ohio), or else whose first adverb of place or state after it does
  // (he was there, all is well): that phrase or adverb is the predicate.
  void prepositional_predicates() {
    static constexpr std::string_view places[] = {
        "there",   "here",   "out",    "in",    "away",    "back",      "up",         "over",     "around",
        "on",      "off",    "down",   "home",  "well",    "about",     "together",   "anywhere", "inside",
        "outside", "abroad", "nearby", "below", "through", "somewhere", "everywhere", "upstairs", "downstairs"};
    for (int node = 0; node < edit_.size(); ++node) {
      if (!alive(node) || nodes_[node].category != "VBE" || nodes_[node].position <= 0) continue;
      int phrase = -1, adverb = -1;
      bool predicate = false;
      for (int child : edit_.children(node)) {
        if (!alive(child)) continue;
        const PlainNode& c = nodes_[child];
        if (c.relation == "pred" || c.relation == "expl") predicate = true;
        if (c.relation != "mod" || c.position <= nodes_[node].position) continue;
        if (c.category == "Prep" && (phrase < 0 || c.position < nodes_[phrase].position)) phrase = child;
        if (c.category == "Adv" && (adverb < 0 || c.position < nodes_[adverb].position) &&
            std::find(std::begin(places), std::end(places), lower(c.word)) != std::end(places))
          adverb = child;
      }
      if (predicate) continue;
      const int reason = reason_clause_after(node);
      const int fronted = fronted_how(node);
      if (reason >= 0)
        relations_[reason] = "pred";
      else if (phrase >= 0)
        relations_[phrase] = "pred";
      else if (adverb >= 0)
        relations_[adverb] = "pred";
      else if (fronted >= 0) {
        edit_.set_head(fronted, node);
        relations_[fronted] = "pred";
      } else if (const int question = question_phrase_before_subject(node); question >= 0) {
        // A bare preposition right before the phrase (impressed with how
        // friendly the staff is) marks the clause, which is then an
        // adverbial one.
        const int opening = first_position(question);
        const int preposition = opening > 1 ? node_at_[opening - 1] : -1;
        const int governor = edit_.head(node);
        edit_.set_head(question, node);
        relations_[question] = "pred";
        if (preposition >= 0 && alive(preposition) && nodes_[preposition].category == "Prep" &&
            edit_.head(preposition) == governor && !has_living_child(preposition)) {
          edit_.set_head(preposition, node);
          relations_[preposition] = "mark";
          relations_[node] = "advcl";
        }
      } else if (free_relative_of_be(node)) {
        // "what" is the predicate of the copula's clause (take them for
        // what they are): the subject and the copula hang from it.
        const int what = edit_.head(node);
        std::vector<int> dependents(edit_.children(node));
        for (int child : dependents) edit_.set_head(child, what);
        relations_[node] = "cop";
      }
    }
  }

  // A form of be without predicate that heads a relative clause of "what"
  // or "whatever", its subject between the two and nothing after it.
  bool free_relative_of_be(int copula) const {
    const int what = edit_.head(copula);
    if (what < 0 || !alive(what) || nodes_[what].position <= 0 || relations_[copula] != "acl:relcl") return false;
    const std::string word = lower(nodes_[what].word);
    if (word != "what" && word != "whatever") return false;
    bool subject = false;
    for (int child : edit_.children(copula)) {
      if (!alive(child)) continue;
      const PlainNode& c = nodes_[child];
      if (c.position > nodes_[copula].position && c.category != "Punc") return false;
      if (c.relation == "s" && c.position > nodes_[what].position) subject = true;
    }
    return subject;
  }

  // "how" (or the adjective or adverb it measures) fronted before the
  // subject of a form of be that has no predicate after it (I know how
  // their service is, see how wrong she is): the treebank makes it the
  // predicate, with the subject and the copula under it. "However" set off
  // by a comma links the sentence to the one before and stays its adverb.
  int fronted_how(int copula) const {
    int subject = -1;
    for (int child : edit_.children(copula))
      if (alive(child) && nodes_[child].relation == "s") subject = child;
    if (subject < 0 || nodes_[subject].position > nodes_[copula].position) return -1;
    // (the parse may have hung it from the subject instead: how wrong she is)
    for (int holder : {copula, subject}) {
      for (int child : edit_.children(holder)) {
        const PlainNode& c = nodes_[child];
        if (!alive(child) || c.relation != "mod" || c.position <= 0 || c.position > nodes_[subject].position) continue;
        if (c.category != "Adv" && c.category != "A") continue;
        const bool set_off = c.position < static_cast<int>(tokens_.size()) && tokens_[c.position].form == ",";
        if (how_word(c.word) && !set_off) return edit_.children(child).empty() ? child : -1;
        for (int grandchild : edit_.children(child))
          if (alive(grandchild) && nodes_[grandchild].position < c.position && how_word(nodes_[grandchild].word))
            return child;
      }
    }
    return -1;
  }

  // The phrase of a question word that ends right before the first word of
  // a form of be without predicate, whose subject comes before it, and that
  // hangs from the word the clause of be hangs from, or from a preposition
  // right before it that does (I know what it is, ask who Musharraf was,
  // prove how fanatic they are, remark on how nice they are): the parse took
  // "what" as the verb's object or "how fanatic" as its predicate, but the treebank
  // makes the phrase the predicate of be, heading the clause with the subject
  // and the copula under it (train: 65 such phrases before the subject of be
  // are its predicate, 7 are not, most of those "what" of a free relative:
  // for what it is). -1 when there is none.
  int question_phrase_before_subject(int copula) const {
    bool subject = false;
    for (int child : edit_.children(copula))
      subject = subject || (alive(child) && nodes_[child].relation == "s" &&
                            nodes_[child].position < nodes_[copula].position);
    const int governor = edit_.head(copula);
    if (!subject || governor < 0 || !alive(governor)) return -1;
    const int opening = first_position(copula);
    if (opening <= 1) return -1;
    int phrase = node_at_[opening - 1];
    for (int steps = 0; steps < 3 && phrase >= 0 && alive(phrase) && phrase != governor; ++steps) {
      const PlainNode& word = nodes_[phrase];
      if (word.position <= 0 || word.position >= opening) return -1;
      const int head = edit_.head(phrase);
      if (head < 0) return -1;
      if (head == governor || (nodes_[head].category == "Prep" && edit_.head(head) == governor &&
                               nodes_[head].position == first_position(phrase) - 1))
        return question_phrase(phrase) ? phrase : -1;
      phrase = edit_.head(phrase);
    }
    return -1;
  }

  // "what", "who" or "whom" alone, or an adjective or adverb measured by a
  // "how" before it (how fanatic, how much).
  bool question_phrase(int node) const {
    const PlainNode& word = nodes_[node];
    const std::string lowered = lower(word.word);
    if (lowered == "what" || lowered == "who" || lowered == "whom") return !has_living_child(node);
    if (word.category != "A" && word.category != "Adv") return false;
    for (int child : edit_.children(node))
      if (alive(child) && nodes_[child].position > 0 && nodes_[child].position < word.position &&
          lower(nodes_[child].word) == "how")
        return true;
    return false;
  }

  bool has_living_child(int node) const {
    for (int child : edit_.children(node))
      if (alive(child)) return true;
    return false;
  }

  // The first position of the words under `node` (itself included).
  int first_position(int node) const {
    int first = nodes_[node].position > 0 ? nodes_[node].position : 1 << 30;
    for (int child : edit_.children(node))
      if (alive(child)) first = std::min(first, first_position(child));
    return first;
  }

  static bool how_word(std::string_view word) {
    const std::string lowered = lower(word);
    return lowered == "how" || lowered == "however";
  }

  // A clause opened by "because" right after a form of be without
  // predicate (or after adverbs there: it is just because ...) is its
  // predicate: the treebank makes the clause's verb the head and "be" its
  // copula (train: 12 of 12, "because of" included). So is a gerund right
  // after "about" or "like" there (it isn't about winning, it's like
  // driving a new car; train: 5 of 5). The complementiser has already given
  // its place to the clause's verb, whose mark it is.
  int reason_clause_after(int copula) const {
    int position = nodes_[copula].position + 1;
    const int count = static_cast<int>(tokens_.size());
    while (position <= count && category_at(position) == "Adv") ++position;
    if (position > count) return -1;
    const std::string& opener = lower_form(position - 1);
    const bool gerund_opener = opener == "about" || opener == "like";
    if (opener != "because" && !gerund_opener) return -1;
    const int mark = node_at_[position];
    if (mark < 0 || !alive(mark) || relations_[mark] != "mark") return -1;
    const int clause = edit_.head(mark);
    if (clause < 0 || !alive(clause) || edit_.head(clause) != copula || relations_[clause] != "advcl") return -1;
    if (gerund_opener && (nodes_[clause].position != position + 1 || !lower(nodes_[clause].word).ends_with("ing")))
      return -1;
    return clause;
  }

  // "up" or "out" (not "out of") right after a verb without object, taken
  // as the preposition of the noun after it (picking up the eggs, knock out
  // a boxer), is the verb's particle and the noun its object: the train
  // treebank has 35 such cases in 45 ("off" only 8 in 13). After a verb
  // of motion it is a preposition of place (jumping up the sides), and so
  // it is before "front" (paid up front). Other words are particles there
  // only after the verbs the treebank has them with (cut off the power,
  // take over the company).
  bool particle_word(int node) const {
    std::string word = lower(nodes_[node].word);
    if (word == "up") return true;
    if (word != "out") {
      const int verb = edit_.head(node);
      return verb >= 0 && listed_particle_before_object(lower(nodes_[verb].root_or_word()), word);
    }
    const int next = node_right_after(node);
    return next < 0 || lower(nodes_[next].word) != "of";
  }

  // "up", "out", "off" or "down" read as an adverb of the object right
  // after its verb (fleshing out the details) is the verb's particle.
  void adverb_particles_of_objects() {
    static constexpr std::string_view particles[] = {"down", "off", "out", "up"};
    for (int node = 0; node < edit_.size(); ++node) {
      if (!alive(node) || nodes_[node].category != "Adv" || relations_[node] != "advmod" ||
          !one_of(lower(nodes_[node].word), particles) || !edit_.children(node).empty())
        continue;
      const int noun = edit_.head(node);
      if (noun < 0 || !alive(noun) || relations_[noun] != "obj" || nodes_[noun].position <= nodes_[node].position)
        continue;
      const int verb = edit_.head(noun);
      if (verb < 0 || nodes_[verb].category != "V" || nodes_[node].position != nodes_[verb].position + 1 ||
          listed_adverb(lower(nodes_[verb].root_or_word()), lower(nodes_[node].word)))
        continue;
      edit_.set_head(node, verb);
      relations_[node] = "compound:prt";
    }
  }

  void particles_before_objects() {
    static constexpr std::string_view motion[] = {"climb", "come", "crawl", "drive", "go",
                                                  "head",   "jump",  "move", "ride",  "run",   "walk"};
    for (int node = 0; node < edit_.size(); ++node) {
      if (!alive(node) || nodes_[node].category != "Prep" || relations_[node] != "obl") continue;
      int verb = edit_.head(node);
      if (verb < 0 || nodes_[verb].category != "V" || nodes_[node].position != nodes_[verb].position + 1 ||
          !particle_word(node) || has_child_with(verb, "obj") ||
          std::find(std::begin(motion), std::end(motion), nodes_[verb].root_or_word()) != std::end(motion))
        continue;
      int object = -1;
      for (int child : edit_.children(node))
        if (alive(child) && relations_[child] == "pcomp" && nodes_[child].category == "N" &&
            lower(nodes_[child].word) != "front")
          object = child;
      if (object < 0) continue;
      edit_.set_head(object, verb);
      relations_[object] = "obj";
      relations_[node] = "compound:prt";
    }
  }

  // Whether punctuation other than a colon opens the clause of the word:
  // its first word, or the token before it (a comma left without a node of
  // its own). A clause after a colon spells out the clause right before it
  // (my question is: can dogs see it?).
  bool punctuation_before(int node) const {
    int first = nodes_[node].position;
    std::vector<int> stack(1, node);
    while (!stack.empty()) {
      const int top = stack.back();
      stack.pop_back();
      if (nodes_[top].position > 0) first = std::min(first, nodes_[top].position);
      for (int child : edit_.children(top))
        if (alive(child)) stack.push_back(child);
    }
    auto punctuation = [&](int position) {
      if (position < 1 || position > static_cast<int>(tokens_.size())) return false;
      const std::string& form = tokens_[position - 1].form;
      return form == "," || form == ";" || form == "-" || form == "--" || form == "(" || form == "...";
    };
    return punctuation(first) || punctuation(first - 1);
  }

  // A loose clause opened by a comma, dash or bracket after a later
  // conjunct belongs to the first (A child is protected and the truth is
  // exposed, we won: "won" hangs from "protected"), as the treebank hangs
  // it. On held-out train sentences the first conjunct was its head 17
  // times, the later one 3 times (a run-on clause without punctuation: 6
  // and 9).
  void loose_clauses_of_first_conjuncts() {
    for (int node = 0; node < edit_.size(); ++node) {
      if (!alive(node) || relations_[node] != "parataxis" || !punctuation_before(node)) continue;
      const int conjunct = edit_.head(node);
      if (conjunct < 0 || !alive(conjunct) || relations_[conjunct] != "conj") continue;
      const int first = edit_.head(conjunct);
      if (first < 0 || !alive(first) || nodes_[conjunct].position > nodes_[node].position) continue;
      edit_.set_head(node, first);
    }
  }

  // "including", "regarding" and "concerning" with an object and no subject
  // of their own introduce a noun phrase: the treebank makes the object the
  // head (a nominal modifier of a noun, an oblique elsewhere) and the verb
  // its case marker. So does "following" when a determiner opens its object
  // right after it and it modifies a clause or a noun (following the
  // meeting): train has 11 of 12 such as case, while a gerund subject or
  // the object of a preposition keeps its verb (the following is ...). And
  // "given" with an object, modifying a clause or a noun (given the risk,
  // we wait): train has it so 8 times, as a clause with an object and no
  // subject (given a chance) twice; passive "was given a book" has its
  // auxiliary.
  void verbs_used_as_prepositions() {
    for (int node : edit_.post_order()) {
      if (!alive(node) || nodes_[node].position <= 0 || nodes_[node].category != "V") continue;
      std::string word = lower(nodes_[node].word);
      if (word == "following" ? !following_as_preposition(node)
          : word == "given"   ? !modifying(node)
                              : word != "including" && word != "regarding" && word != "concerning")
        continue;
      if (has_own_clause(node)) continue;
      const int object = first_child_where(node, [&](int child) {
        return relations_[child] == "obj" && nodes_[child].position > nodes_[node].position;
      });
      if (object < 0) continue;
      const std::string& r = relations_[node];
      // (a phrase of "given" is oblique even under a noun, as in train:
      // the best solution given the uncertainties)
      make_case_of(node, object, word == "given" ? "obl" : r == "acl" ? "nmod" : r == "advcl" || r == "xcomp" ? "obl" : r);
    }
  }

  // Whether a verb has a subject or an auxiliary of its own.
  bool has_own_clause(int verb) const {
    for (int child : edit_.children(verb)) {
      if (!alive(child)) continue;
      const std::string& r = relations_[child];
      if (r == "nsubj" || r == "nsubj:pass" || r == "aux" || r == "aux:pass") return true;
    }
    return false;
  }

  // The first living child of `node` that `wanted` accepts, or -1.
  template <class Wanted>
  int first_child_where(int node, Wanted wanted) const {
    for (int child : edit_.children(node))
      if (alive(child) && wanted(child)) return child;
    return -1;
  }

  // A verb standing for a preposition (following, given, based) becomes the
  // case marker of its object, which takes the verb's place with
  // `object_relation` and its other dependents.
  void make_case_of(int verb, int object, std::string object_relation) {
    edit_.promote(object, verb);
    relations_[object] = std::move(object_relation);
    relations_[verb] = "case";
    std::vector<int> others(edit_.children(verb));
    for (int child : others)
      if (alive(child)) edit_.set_head(child, object);
  }

  // "for" and its noun right before the "to" of an infinitive that hangs
  // outside that noun (easier for you to monitor, contracted for them to
  // deliver it) open the infinitive's clause: "for" is its mark and the
  // noun its subject (train: 52 of 65 such "for"; the others are mostly an
  // infinitive of the noun, for years to come, or a span of time).
  void for_subjects_of_infinitives() {
    static constexpr std::string_view times[] = {"day",    "days",  "hour",  "hours", "minute", "minutes", "moment",
                                                 "months", "month", "time",  "week",  "weeks",  "while",   "year",
                                                 "years"};
    for (int noun = 0; noun < edit_.size(); ++noun) {
      if (!alive(noun) || nodes_[noun].position <= 0 || (relations_[noun] != "obl" && relations_[noun] != "nmod") ||
          one_of(lower(nodes_[noun].word), times))
        continue;
      int marker = -1;
      for (int child : edit_.children(noun))
        if (alive(child) && relations_[child] == "case" && lower(nodes_[child].word) == "for") marker = child;
      if (marker < 0) continue;
      const int to = node_after_subtree(noun);
      if (to < 0 || lower(nodes_[to].word) != "to" || relations_[to] != "mark") continue;
      // The infinitive (its verb, or the predicate of its "be") hangs beside
      // the noun or above it.
      const int verb = edit_.head(to);
      if (verb < 0 || !alive(verb) || node_dominates(noun, verb) ||
          (edit_.head(verb) != edit_.head(noun) && !node_dominates(verb, noun)))
        continue;
      edit_.set_head(marker, verb);
      relations_[marker] = "mark";
      edit_.set_head(noun, verb);
      relations_[noun] = "nsubj";
    }
  }

  // The node at the position right after the last word below `node`.
  int node_after_subtree(int node) const {
    int last = nodes_[node].position;
    std::vector<int> stack{node};
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      if (alive(at)) last = std::max(last, nodes_[at].position);
      for (int child : edit_.children(at)) stack.push_back(child);
    }
    return last < static_cast<int>(tokens_.size()) ? node_at_[last + 1] : -1;
  }

  // Whether `above` is `node` or one of its ancestors.
  bool node_dominates(int above, int node) const {
    for (int at = node, steps = 0; at >= 0 && steps <= edit_.size(); at = edit_.head(at), ++steps)
      if (at == above) return true;
    return false;
  }

  // "based on" and its noun, modifying a clause or a noun without a
  // subject or auxiliary of its own (the prices, based on our estimate; we
  // revised it based on the talks): the treebank makes the noun an oblique
  // in the participle's place, with "based" and "on" both its case markers
  // (train: 14 of 20 "based on").
  void based_on_phrases() {
    for (int node : edit_.post_order()) {
      if (!alive(node) || nodes_[node].position <= 0 || nodes_[node].category != "V" ||
          lower(nodes_[node].word) != "based" || !modifying(node))
        continue;
      if (has_own_clause(node)) continue;
      const int object = first_child_where(node, [&](int child) {
        return relations_[child] == "obl" && opened_by(child, nodes_[node].position + 1, "on");
      });
      if (object < 0) continue;
      make_case_of(node, object, "obl");
    }
  }

  // Whether `noun` has the case marker `word` at `position`.
  bool opened_by(int noun, int position, std::string_view word) const {
    for (int child : edit_.children(noun))
      if (alive(child) && relations_[child] == "case" && nodes_[child].position == position &&
          lower(nodes_[child].word) == word)
        return true;
    return false;
  }

  // A verb that modifies a clause or a noun (advcl, acl, xcomp, obl, nmod).
  bool modifying(int node) const {
    static constexpr std::string_view relations[] = {"acl", "advcl", "nmod", "obl", "xcomp"};
    return one_of(relations_[node], relations);
  }

  // "following" that modifies and whose object opens with a determiner
  // right after it.
  bool following_as_preposition(int node) const {
    if (!modifying(node)) return false;
    const int next = node_right_after(node);
    if (next < 0 || !alive(next) || nodes_[next].category != "Det" || relations_[next] != "det") return false;
    const int noun = edit_.head(next);
    return noun >= 0 && edit_.head(noun) == node && relations_[noun] == "obj";
  }

  // An infinitive opened by a question word (know how to ..., tell him
  // what to do) is a clausal complement of its verb; an infinitive after
  // "use" with an object or in the passive (used a card to pay, will be used
  // to determine) is one of purpose, an adverbial clause.
  void infinitive_complements() {
    static constexpr std::string_view question_words[] = {"how", "what", "where", "whether", "which", "who", "whom"};
    for (int node = 0; node < edit_.size(); ++node) {
      if (!alive(node) || nodes_[node].position <= 0) continue;
      const std::string& r = relations_[node];
      int verb = edit_.head(node);
      if ((r != "xcomp" && r != "advcl") || verb < 0 || nodes_[verb].category != "V") continue;
      int to = -1;
      bool question = false;
      for (int child : edit_.children(node)) {
        if (!alive(child) || nodes_[child].position <= 0 || nodes_[child].position > nodes_[node].position) continue;
        if (relations_[child] == "mark" && lower(nodes_[child].word) == "to" && nodes_[child].relation == "aux")
          to = child;
        question = question || std::find(std::begin(question_words), std::end(question_words),
                                         lower(nodes_[child].word)) != std::end(question_words);
      }
      if (to < 0 || nodes_[verb].position > nodes_[node].position) continue;
      // The question word may hang from the verb instead (knows how to swim).
      for (int child : edit_.children(verb))
        question = question || (alive(child) && nodes_[child].position == nodes_[to].position - 1 &&
                                std::find(std::begin(question_words), std::end(question_words),
                                          lower(nodes_[child].word)) != std::end(question_words));
      // Right after wait, design and pay the infinitive tells what for (can't
      // wait to go, designed to help, paid to keep): train has all 15 such
      // infinitives as advcl. So it does right after "go", but for "going",
      // whose infinitive is its open complement (is going to rain).
      static constexpr std::string_view purpose_verbs[] = {"design", "go", "pay", "wait"};
      if (question)
        relations_[node] = "ccomp";
      else if (r == "xcomp" && nodes_[verb].root == "use" && (passive(verb) || has_child_with(verb, "obj")))
        relations_[node] = "advcl";
      else if (r == "xcomp" && one_of(nodes_[verb].root, purpose_verbs) &&
               nodes_[to].position == nodes_[verb].position + 1 && lower(nodes_[verb].word) != "going")
        relations_[node] = "advcl";
      else if (r == "advcl" && takes_infinitive_complement(verb) && only_marker_is_to(node, to))
        relations_[node] = "xcomp";
    }
  }

  // Verbs whose infinitive after them the train treebank has as their open
  // complement (try to, manage to, is expected to) at least three times and
  // at least four times as often as an adverbial clause of purpose: an
  // infinitive the parse hung from one of them as an adjunct completes it.
  bool takes_infinitive_complement(int verb) const {
    static constexpr std::string_view verbs[] = {
        "afford", "agree", "allow", "appear", "ask", "attempt", "begin", "cause", "choose",
        "claim", "continue", "convince", "decide", "enable", "encourage", "expect", "fail", "force",
        "forget", "happen", "hate", "have", "help", "hesitate", "hope", "intend", "invite",
        "know", "lead", "learn", "like", "love", "manage", "need", "obligate", "offer",
        "order", "permit", "plan", "pledge", "prefer", "pressure", "pretend", "promise", "recommend",
        "refuse", "remember", "require", "say", "seek", "seem", "start", "suppose", "teach",
        "tell", "tend", "threaten", "train", "trust", "try", "urge", "want", "wish"};
    static_assert(std::is_sorted(std::begin(verbs), std::end(verbs)));
    return std::binary_search(std::begin(verbs), std::end(verbs), lower(nodes_[verb].root_or_word()));
  }

  // Whether "to" is the clause's only marker, with no "so as", "in order"
  // or "for" subject before it (so as to provide, for me to go).
  bool only_marker_is_to(int clause, int to) const {
    for (int child : edit_.children(clause))
      if (alive(child) && child != to && relations_[child] == "mark") return false;
    const int before = nodes_[to].position - 1;
    if (before < 1) return true;
    const std::string& word = lower_form(before - 1);
    return word != "as" && word != "order" && word != "for";
  }

  // An infinitive after an adjective of ability, readiness or likelihood is
  // its open complement (able to go, willing to pay, likely to rain, sure
  // to win), a clausal complement after easy, hard and the like, and an
  // adverbial clause after any other adjective (glad to hear, free to go,
  // available to help, necessary to keep, lucky to have) and after one of
  // degree (too good to miss, free enough to leave), as the treebank writes
  // them: on train, 175 infinitives after the adjectives of the first kind
  // are open complements and 3 adverbial clauses; after the other
  // adjectives 101 are adverbial clauses and 19 open complements.
  void infinitives_of_degree() {
    for (int node = 0; node < edit_.size(); ++node) {
      if (!alive(node) || relations_[node] != "xcomp" || nodes_[node].category != "V") continue;
      int adjective = edit_.head(node);
      if (adjective < 0 || !alive(adjective) || nodes_[adjective].category != "A") continue;
      if (nodes_[adjective].position <= 0 || nodes_[adjective].position > nodes_[node].position) continue;
      bool infinitive = false;
      for (int child : edit_.children(node))
        infinitive = infinitive || (alive(child) && relations_[child] == "mark" && lower(nodes_[child].word) == "to");
      if (!infinitive) continue;
      bool degree = false;
      for (int child : edit_.children(adjective)) {
        std::string word = lower(nodes_[child].word);
        degree = degree || (alive(child) && (word == "too" || word == "enough"));
      }
      std::string adjective_root = lower(nodes_[adjective].root_or_word());
      static constexpr std::string_view open[] = {"able",     "about",    "afraid",  "bound",    "certain",
                                                  "determined", "eager",  "hesitant", "inclined", "keen",
                                                  "likely",   "prepared", "ready",    "reluctant", "set",
                                                  "sure",     "unable",   "unlikely", "unsure",   "unwilling",
                                                  "willing"};
      // The infinitive whose object is the adjective's subject (hard to
      // tell, easy to find) is the adjective's clausal complement.
      static constexpr std::string_view tough[] = {"easy", "hard", "difficult", "impossible", "tough"};
      if (std::find(std::begin(tough), std::end(tough), adjective_root) != std::end(tough))
        relations_[node] = "ccomp";
      else if (degree || std::find(std::begin(open), std::end(open), adjective_root) == std::end(open))
        relations_[node] = "advcl";
    }
  }

  // A capitalised noun standing alone (a sentence or fragment of its own),
  // whose only dependents are the capitalised nouns right before it, is a
  // name: the treebank writes such lines (signatures: Sean Boyle) as flat
  // names far more often than as compounds. A title opening the line stays
  // out of the name, which it describes (Ms. Marquez: train 7 of 7).
  void names_standing_alone() {
    for (int node : edit_.post_order()) {
      if (!alive(node) || nodes_[node].position <= 0 || !nodes_[node].relation.empty()) continue;
      if (nodes_[node].category != "N" || !starts_upper(tokens_[nodes_[node].position - 1].form)) continue;
      std::vector<int> children = edit_.children(node);
      if (children.empty()) continue;
      const int first = *std::min_element(children.begin(), children.end(),
                                          [&](int a, int b) { return nodes_[a].position < nodes_[b].position; });
      if (nodes_[first].position > 0 && title_word(tokens_[nodes_[first].position - 1].form))
        std::erase(children, first);
      if (children.empty()) continue;
      int expected = nodes_[node].position - static_cast<int>(children.size());
      bool name = true;
      for (int child : children) {
        const PlainNode& part = nodes_[child];
        name = name && alive(child) && relations_[child] == "compound" && part.category == "N" &&
               part.position == expected++ && starts_upper(tokens_[part.position - 1].form) &&
               edit_.children(child).empty();
      }
      if (!name) continue;
      for (int child : children) relations_[child] = "lex-mod";
    }
  }

  // "It is easy to see": a predicate with a copula, the subject "it" and a
  // clause after it has the clause as its subject and "it" as expletive, as
  // the treebank writes extraposition. The clause may have come out as an
  // adverbial or adnominal one: an infinitive or a that-clause after an
  // adjective (it is clear that ...), after a noun other than those whose
  // infinitive describes them (it is a good idea to ..., but it is time to
  // ...), or after "take" (it took me four days to ...).
  void extraposed_subjects() {
    for (int node = 0; node < edit_.size(); ++node) {
      if (!alive(node) || nodes_[node].position <= 0) continue;
      int it = -1, clause = -1;
      bool copula = false;
      for (int child : edit_.children(node)) {
        if (!alive(child)) continue;
        const std::string& r = relations_[child];
        if (r == "cop") copula = true;
        if (r == "nsubj" && lower(nodes_[child].word) == "it" && nodes_[child].position < nodes_[node].position)
          it = child;
        if (clause < 0 && nodes_[child].position > nodes_[node].position && extraposed_clause(node, child))
          clause = child;
      }
      if (it < 0 || clause < 0) continue;
      bool adverbial = relations_[clause] == "advcl" || relations_[clause] == "acl";
      if (!copula && !(adverbial && nodes_[node].category == "V" && nodes_[node].root == "take")) continue;
      relations_[it] = "expl";
      relations_[clause] = "csubj";
    }
  }

  // Whether `clause`, a dependent of `predicate`, can be its extraposed
  // subject: a complement clause, or an infinitive or that-clause hanging as
  // an adverbial or adnominal clause (see extraposed_subjects).
  bool extraposed_clause(int predicate, int clause) const {
    const std::string& r = relations_[clause];
    if (r == "xcomp" || r == "ccomp") return true;
    if (r != "advcl" && r != "acl") return false;
    if (r == "acl") {
      static constexpr std::string_view described[] = {"chance", "opportunity", "place", "sign", "thing", "time", "way"};
      if (nodes_[predicate].category != "N" ||
          std::find(std::begin(described), std::end(described), lower(nodes_[predicate].root_or_word())) !=
              std::end(described))
        return false;
    }
    // The first marker opens an infinitive (to, not a preposition before a
    // gerund) or a that-clause; "for" (a chance for me to ...) describes.
    int first = -1;
    for (int child : edit_.children(clause))
      if (alive(child) && relations_[child] == "mark" && nodes_[child].position < nodes_[clause].position &&
          (first < 0 || nodes_[child].position < nodes_[first].position))
        first = child;
    if (first < 0) return false;
    std::string word = lower(nodes_[first].word);
    return (word == "to" && nodes_[first].relation == "aux") || word == "that";
  }

  // Multi-word items, as the treebank writes them: a name (an item headed by
  // its last word, or a noun item written with capitals) is flat under its
  // first word; any other noun item is a compound headed by its last word
  // (police station); the words after a verb are its particles (give up);
  // anything else is a fixed expression under its first word.
  void first_word_heads() {
    for (int node : edit_.post_order()) {
      if (!alive(node) || nodes_[node].position <= 0) continue;
      std::vector<int> members;
      for (int child : edit_.children(node))
        if (alive(child) && relations_[child] == "lex-mod" && nodes_[child].position > 0) members.push_back(child);
      if (members.empty()) continue;
      auto by_position = [&](int a, int b) { return nodes_[a].position < nodes_[b].position; };
      std::sort(members.begin(), members.end(), by_position);
      bool head_last = nodes_[members.back()].position < nodes_[node].position;
      std::string_view category = nodes_[node].category;
      bool capitals = category == "N" && starts_upper(tokens_[nodes_[node].position - 1].form);
      for (int member : members) capitals = capitals && starts_upper(tokens_[nodes_[member].position - 1].form);
      // A common noun item written with capitals (Space Station, Opera
      // House: the lexicon's root is in lower case) is no name.
      capitals = capitals && !lower_case_item(nodes_[node].root);
      int first = nodes_[members.front()].position < nodes_[node].position ? members.front() : node;
      int last = nodes_[members.back()].position > nodes_[node].position ? members.back() : node;
      if ((head_last || capitals) && thing_name(nodes_[first].position, nodes_[last].position))
        head_item(node, members, last, "compound");
      else if (head_last || capitals)
        head_item(node, members, first, "flat");
      else if (category == "N")
        head_item(node, members, last, "compound");
      else if (category == "V")
        verb_item(node, members, first);
      else if (category == "Num" && number_range(node, members))
        range_item(node, members);
      else
        head_item(node, members, first, "fixed");
    }
  }

  // A name of the words first..last (positions) whose last word heads
  // compound names in the train treebank (Opera House, Gulf Coast, El Paso
  // Energy) names a place, body or thing, unless a given name opens or ends
  // it: the treebank writes it as a compound under that last word.
  bool thing_name(int first, int last) const {
    const std::string& last_form = tokens_[last - 1].form;
    return first < last && compound_name_head(last_form) && !given_name(last_form) &&
           !given_name(tokens_[first - 1].form);
  }

  // A number item of two numbers joined by a hyphen (1969-1970, 400-500):
  // a range. (Codes and telephone numbers are one token of their own.)
  bool number_range(int node, const std::vector<int>& members) const {
    if (members.size() != 2) return false;
    const int dash = members[0], second = members[1];
    return nodes_[node].position < nodes_[dash].position && tokens_[nodes_[dash].position - 1].form == "-" &&
           all_digits(nodes_[node].word) && all_digits(nodes_[second].word);
  }

  // Writes a range as the treebank does: the second number modifies the
  // first (nmod) and the hyphen is its case marker, a symbol (train: 58 of
  // 65 numbers joined by a hyphen without blanks).
  void range_item(int node, const std::vector<int>& members) {
    const int dash = members[0], second = members[1];
    nodes_[node].root = nodes_[node].word;
    nodes_[second].category = "Num";
    relations_[second] = "nmod";
    nodes_[dash].category = "U";
    relations_[dash] = "case";
    edit_.set_head(dash, second);
  }

  // A root of several words, all in lower case: a common noun item.
  static bool lower_case_item(std::string_view root) {
    return root.find(' ') != std::string_view::npos &&
           std::none_of(root.begin(), root.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
  }

  // Gives the item of `node` and its `members` the head `chosen` (the node
  // itself or one of the members): the item's other words hang from it with
  // `relation`, and the node's other dependents follow it.
  // A verb item (give up, come out) is headed by its verb; its other words
  // are particles, except a single word after the verb that the train
  // treebank has mostly as an adverb of that verb (come out, go away).
  void verb_item(int node, const std::vector<int>& members, int first) {
    const std::string root = lower(nodes_[node].root_or_word());
    const std::string verb = root.substr(0, root.find(' '));
    head_item(node, members, first, "compound:prt");
    if (members.size() != 1 || members.front() == first) return;
    const int word = members.front();
    const std::string after = lower(nodes_[word].word);
    if (listed_adverb(verb, after) || (adverb_after_most_verbs(after) && !listed_particle(verb, after)))
      relations_[word] = "advmod";
    preposition_of_verb_item(node, word, verb);
  }

  // A verb item whose word after the verb is a preposition that the train
  // treebank does not have as that verb's particle, with an object after it
  // (concentrate on the breath, trade in Brazil, get over it): the
  // preposition marks the object, an oblique (held-out train documents,
  // two folds: 9 prepositions gained their gold head, none lost it).
  void preposition_of_verb_item(int verb_node, int word, const std::string& verb) {
    static constexpr std::string_view prepositions[] = {"about", "across", "after", "at",   "for",  "from",
                                                        "in",    "into",   "of",    "on",   "onto", "over",
                                                        "to",    "upon",   "with"};
    const std::string form = lower(nodes_[word].word);
    if (!one_of(form, prepositions) || listed_particle(verb, form)) return;
    for (int child : edit_.children(verb_node)) {
      if (!alive(child) || relations_[child] != "obj" || nodes_[child].position <= nodes_[word].position) continue;
      edit_.set_head(word, child);
      relations_[word] = "case";
      relations_[child] = "obl";
      return;
    }
  }

  void head_item(int node, const std::vector<int>& members, int chosen, const char* relation) {
    if (chosen != node) {
      edit_.promote(chosen, node);
      relations_[chosen] = relations_[node];
      relations_[node] = relation;
      std::vector<int> others(edit_.children(node));
      for (int child : others)
        if (alive(child)) edit_.set_head(child, chosen);
    }
    for (int member : members)
      if (member != chosen) relations_[member] = relation;
    // The item's other words carry no category of their own: the word that
    // heads the item now is of the item's category, the others of the
    // category the treebank gives such parts (the particles and most words
    // of fixed expressions are prepositions).
    std::string_view relation_name = relation;
    bool nominal_parts = relation_name == "flat" || relation_name == "compound";
    for (int member : members) {
      if (!nodes_[member].category.empty() && nodes_[member].category != "U") continue;
      if (is_punctuation(nodes_[member].word)) {
        nodes_[member].category = "Punc";  // the hyphen of ghost - written
      } else if (member == chosen || nominal_parts) {
        nodes_[member].category = nodes_[node].category;
      } else {
        nodes_[member].category = "Prep";
      }
    }
  }

  // UD heads by position (0 for the root, -1 for tokens without a node).
  void collect_heads() {
    const int n = static_cast<int>(tokens_.size());
    ud_head_.assign(n + 1, -1);
    ud_rel_.assign(n + 1, "");
    for (int p = 1; p <= n; ++p) {
      int node = node_at_[p];
      if (node < 0) continue;
      int head = edit_.head(node);
      while (head >= 0 && (!alive(head) || nodes_[head].position <= 0)) head = edit_.head(head);
      ud_head_[p] = head >= 0 ? nodes_[head].position : 0;
      ud_rel_[p] = relations_[node];
      if (ud_head_[p] == 0) ud_rel_[p] = "root";
    }
  }

  void keep_one_root() {
    const int n = static_cast<int>(tokens_.size());
    std::vector<int> roots;
    for (int p = 1; p <= n; ++p)
      if (ud_head_[p] == 0) roots.push_back(p);
    if (roots.empty()) {
      // No tree at all: the first word that is not punctuation heads.
      int first = 1;
      for (int p = 1; p <= n; ++p)
        if (!is_punctuation(tokens_[p - 1].form)) {
          first = p;
          break;
        }
      if (n > 0) {
        ud_head_[first] = 0;
        ud_rel_[first] = "root";
      }
      return;
    }
    if (roots.size() == 1) return;
    std::vector<int> size(n + 1, 0);
    for (int p = 1; p <= n; ++p)
      for (int at = p, steps = 0; at > 0 && steps <= n; at = ud_head_[at], ++steps) ++size[at];
    int best = roots.front();
    for (int root : roots)
      if (size[root] > size[best]) best = root;
    for (int root : roots) {
      if (root == best) continue;
      ud_head_[root] = best;
      ud_rel_[root] = is_punctuation(tokens_[root - 1].form) ? "punct" : "dep";
    }
  }

  // The position of the first word that hangs from no other, or 0.
  int first_root() const {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p <= n; ++p)
      if (ud_head_[p] == 0) return p;
    return 0;
  }

  // A clause joined by "but" with a subject of its own, after the main
  // clause, contrasts with the whole sentence: the treebank hangs it from
  // the root, where the parse often put it under a nearer verb (a content
  // clause, an adverbial clause or a later conjunct: He loves it, his price
  // is fair, but that does not change his skill). On three held-out tenths
  // of the train split this moved 16 such clauses to their gold head and 6
  // away from it.
  void but_clauses_of_the_main_clause() {
    const int n = static_cast<int>(tokens_.size());
    const int root = first_root();
    if (root == 0) return;
    std::vector<bool> contrast(n + 1, false), subject(n + 1, false);
    for (int q = 1; q <= n; ++q) {
      const int head = ud_head_[q];
      if (head <= 0) continue;
      const std::string_view rel = ud_rel_[q];
      const std::string& form = tokens_[q - 1].form;
      if (rel == "cc" && q < head && (form == "but" || form == "But")) contrast[head] = true;
      if (rel.starts_with("nsubj") || rel.starts_with("csubj") || rel == "expl") subject[head] = true;
    }
    for (int p = root + 1; p <= n; ++p)
      if (ud_rel_[p] == "conj" && ud_head_[p] > 0 && ud_head_[p] != root && contrast[p] && subject[p])
        ud_head_[p] = root;
  }

  // A loose clause after the main clause that the parse hung from the verb
  // of a subordinate clause (an adverbial, relative or content clause)
  // belongs to the main clause (They promised it would be done, so I
  // waited: "waited" hangs from "promised", not "done"). On four held-out
  // tenths of the train split this moved 22 such clauses to their gold
  // head and 10 away from it.
  void loose_clauses_of_the_main_clause() {
    const int n = static_cast<int>(tokens_.size());
    const int root = first_root();
    if (root == 0) return;
    static constexpr std::string_view subordinate[] = {"advcl", "acl", "ccomp", "csubj", "xcomp"};
    std::vector<int> lifted;
    for (int p = root + 1; p <= n; ++p) {
      const int head = ud_head_[p];
      if (ud_rel_[p] != "parataxis" || head <= 0 || head == root) continue;
      const std::string_view above = ud_rel_[head];
      const std::string_view universal = above.substr(0, above.find(':'));
      if (std::find(std::begin(subordinate), std::end(subordinate), universal) != std::end(subordinate))
        lifted.push_back(p);
    }
    for (int p : lifted) ud_head_[p] = root;
  }

  // A sentence that opens with an adverbial clause (a subordinator, or an
  // auxiliary before its subject: Should they decide ...) which the parse
  // made the main clause, with the clause after it as its parataxis: that
  // later clause, when it has a subject of its own, is the main one and the
  // opening clause its advcl (When I called, she said ...: "said" heads).
  // Only adverbials, conjunctions and punctuation may stand before the
  // opening word (In fact, when I ...). On the train split this moved 41
  // sentences' roots to their gold place and none away from it.
  void fronted_adverbial_clauses() {
    const int n = static_cast<int>(tokens_.size());
    const int old_root = first_root();
    if (old_root == 0) return;
    const int opening =
        old_root == 1 && (opening_participle() || opening_free_relative()) ? 1 : adverbial_clause_opening(old_root);
    if (opening == 0) return;
    int main_clause = 0;
    for (int p = old_root + 1; p <= n && main_clause == 0; ++p)
      if (ud_head_[p] == old_root && ud_rel_[p] == "parataxis") main_clause = p;
    if (main_clause == 0 || !has_subject(main_clause)) return;
    for (int p = 1; p <= n; ++p)
      if (ud_head_[p] == old_root && p != main_clause && (p < opening || p > main_clause)) ud_head_[p] = main_clause;
    ud_head_[main_clause] = 0;
    ud_rel_[main_clause] = "root";
    ud_head_[old_root] = main_clause;
    ud_rel_[old_root] = "advcl";
  }

  // The same inside a later conjunct: a clause joined by a conjunction that
  // opens with an adverbial clause (..., and when Alan refused, Chuck came
  // out), which the parse made the conjunct, with the clause after it as a
  // loose clause. That later clause, when it has a subject of its own, is
  // the conjunct, with the conjunction and the comma before it, and the
  // opening clause is its advcl. On two held-out tenths of the train split
  // this changed four sentences, three of them for the better.
  void conjoined_adverbial_clauses() {
    const int n = static_cast<int>(tokens_.size());
    for (int conjunct = 2; conjunct <= n; ++conjunct) {
      const int first = ud_head_[conjunct];
      if (ud_rel_[conjunct] != "conj" || first <= 0 || first > conjunct) continue;
      int cc = 0;
      for (int p = first + 1; p < conjunct && cc == 0; ++p)
        if (ud_head_[p] == conjunct && ud_rel_[p] == "cc") cc = p;
      if (cc == 0) continue;
      const int opening = adverbial_clause_opening(conjunct);
      if (opening <= cc) continue;
      int main_clause = 0;
      for (int p = conjunct + 1; p <= n && main_clause == 0; ++p) {
        if (ud_head_[p] != first && ud_head_[p] != conjunct) continue;
        if (ud_rel_[p] == "parataxis") {
          main_clause = p;
        } else if (ud_head_[p] == first && ud_rel_[p] != "punct") {
          break;
        }
      }
      if (main_clause == 0 || !has_subject(main_clause)) continue;
      for (int p = 1; p <= cc; ++p)
        if (ud_head_[p] == conjunct) ud_head_[p] = main_clause;
      ud_head_[main_clause] = first;
      ud_rel_[main_clause] = "conj";
      ud_head_[conjunct] = main_clause;
      ud_rel_[conjunct] = "advcl";
    }
  }

  // "Attached for your review are the drafts": a participle opening the
  // sentence with its own phrase, then an inverted "is" or "are" and the
  // subject, which the parse made the root (or the noun after it, with the
  // copula) with the participle as its advcl. The treebank makes the
  // participle the root, with the copula its passive auxiliary (train: 4 of
  // 4 such sentences; with nothing between, Attached is the file, the parse
  // already reads it so).
  void participle_before_inverted_be() {
    static constexpr std::string_view be_forms[] = {"are", "is", "was", "were"};
    const int n = static_cast<int>(tokens_.size());
    const int root = first_root();
    if (root < 3) return;
    int be = one_of(lower_form(root - 1), be_forms) ? root : 0;
    for (int p = 3; p < root && be == 0; ++p)
      if (ud_head_[p] == root && ud_rel_[p] == "cop" && one_of(lower_form(p - 1), be_forms)) be = p;
    if (be == 0 || be >= n) return;
    const std::string& first = tokens_[0].form;
    if (ud_head_[1] != root || ud_rel_[1] != "advcl" || !first.ends_with("ed") || !starts_upper(first)) return;
    for (int p = 2; p < be; ++p)
      if (!ancestor(1, p)) return;
    int subject = 0;
    if (be == root) {
      for (int p = be + 1; p <= n && subject == 0; ++p)
        if (ud_head_[p] == be && ud_rel_[p].starts_with("nsubj")) subject = p;
      if (subject == 0) return;
      move_dependents(be, 1);
    } else {
      subject = root;
      if (ud_head_[n] == root && ud_rel_[n] == "punct") ud_head_[n] = 1;
    }
    ud_head_[1] = 0;
    ud_rel_[1] = "root";
    ud_head_[be] = 1;
    ud_rel_[be] = "aux:pass";
    ud_head_[subject] = 1;
    ud_rel_[subject] = "nsubj:pass";
  }

  // "Thing is, it worked": a sentence that opens with a noun and a bare
  // "is" or "was" before a comma or dash, then a clause, which the parse
  // hung from the copula as its parataxis. The treebank makes the clause
  // the root, with the copula and the noun as its cop and nsubj (train: 8
  // of the 11 such openings; two more root at the copula before a colon or
  // a pause, which stay).
  void copula_before_a_clause() {
    static constexpr std::string_view be_forms[] = {"is", "was"};
    static constexpr std::string_view breaks[] = {",", "-", "--", "..."};
    const int n = static_cast<int>(tokens_.size());
    const int be = first_root();
    if (be < 2 || be > 4 || be + 2 > n || node_at_[be] < 0) return;
    if (!one_of(lower_form(be - 1), be_forms) || !one_of(tokens_[be].form, breaks)) return;
    int subject = 0;
    for (int p = 1; p < be; ++p) {
      if (ud_head_[p] != be) continue;
      if (!ud_rel_[p].starts_with("nsubj") || subject != 0) return;
      subject = p;
    }
    if (subject == 0 || category_at(subject) != "N") return;
    // (only punctuation between the copula and the clause; what follows
    // the clause, a conjunct or the final mark, goes with it)
    int clause = 0;
    for (int p = be + 1; p <= n && clause == 0; ++p) {
      if (ud_head_[p] != be) continue;
      if (ud_rel_[p] == "parataxis")
        clause = p;
      else if (ud_rel_[p] != "punct")
        return;
    }
    // (not a clause set off by commas inside the sentence: The car is, I
    // think, red)
    if (clause == 0 || !has_subject(clause) || (clause < n && tokens_[clause].form == ",")) return;
    move_dependents(be, clause);
    ud_head_[clause] = 0;
    ud_rel_[clause] = "root";
    ud_head_[be] = clause;
    ud_rel_[be] = "cop";
  }

  // The first word is whatever, whoever, whichever or wherever with its
  // own clause (Whatever you order, you will love it): the clause after
  // the comma is the main one, as the train treebank writes all four such
  // openings.
  bool opening_free_relative() const {
    static constexpr std::string_view words[] = {"whatever", "wherever", "whichever", "whoever"};
    if (!one_of(lower_form(0), words)) return false;
    const int n = static_cast<int>(tokens_.size());
    for (int p = 2; p <= n; ++p)
      if (ud_head_[p] == 1 && ud_rel_[p].starts_with("acl")) return true;
    return false;
  }

  // The first word is a verb ending in -ed or -ing that has no subject or
  // auxiliary of its own: a fronted participle clause (Separated and fed
  // well, they breed; Leaving aside the cost, we agreed), adverbial to the
  // clause after it as the train treebank writes 17 of 17 such openings
  // before a clause with a subject.
  bool opening_participle() const {
    const std::string& form = tokens_[0].form;
    if (category_at(1) != "V" || !(form.ends_with("ed") || form.ends_with("ing"))) return false;
    const int n = static_cast<int>(tokens_.size());
    for (int p = 2; p <= n; ++p) {
      if (ud_head_[p] != 1) continue;
      const std::string_view rel = ud_rel_[p];
      if (rel.starts_with("nsubj") || rel.starts_with("aux") || rel == "cop" || rel == "expl") return false;
    }
    return true;
  }

  // The word opening `verb`'s clause as an adverbial one: its subordinator
  // (mark, or advmod for when and once), or a first-word auxiliary of
  // condition before the verb's subject; 0 when there is none, or when
  // anything but an adverbial, conjunction or mark stands before it.
  int adverbial_clause_opening(int verb) const {
    static constexpr std::string_view subordinators[] = {"after",    "although", "as",      "because", "before", "if",
                                                         "once",     "since",    "though",  "unless",  "until",  "when",
                                                         "whenever", "whereas",  "whether", "while",   "whilst"};
    static constexpr std::string_view conditional_auxiliaries[] = {"had", "should", "were"};
    static constexpr std::string_view leading[] = {"advmod", "obl", "punct", "cc", "discourse", "mark"};
    int opening = 0;
    bool subject_before_verb = false;
    for (int p = 1; p < verb; ++p) {
      if (ud_head_[p] != verb) continue;
      const std::string& rel = ud_rel_[p];
      if (rel.starts_with("nsubj")) subject_before_verb = true;
      if (opening == 0 && (rel == "mark" || rel == "advmod") && one_of(lower_form(p - 1), subordinators))
        opening = p;
    }
    if (opening == 0 && subject_before_verb && ud_head_[1] == verb && ud_rel_[1] == "aux" &&
        one_of(lower_form(0), conditional_auxiliaries))
      opening = 1;
    if (opening == 0) return 0;
    for (int p = 1; p < opening; ++p) {
      if (ud_head_[p] != verb) continue;
      const std::string_view rel = ud_rel_[p];
      if (!one_of(rel.substr(0, rel.find(':')), leading)) return 0;
    }
    return opening;
  }

  // The parse's category of the word at p ("" for a word without a node).
  std::string_view category_at(int p) const {
    return node_at_[p] >= 0 ? std::string_view(nodes_[node_at_[p]].category) : std::string_view();
  }

  // The root of the word at position p in lower case (weapon for Weapons),
  // empty where no node stands.
  std::string lower_root(int p) const { return node_at_[p] >= 0 ? lower(nodes_[node_at_[p]].root) : std::string(); }

  // Whether any word of the line is a verb or an auxiliary.
  bool has_verb() const {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p <= n; ++p) {
      const std::string_view category = category_at(p);
      if (category == "V" || category == "VBE" || category == "VB") return true;
    }
    return false;
  }

  // Whether some word hangs from `head` in the UD tree with `relation`.
  bool has_ud_dependent(int head, std::string_view relation) const {
    const int n = static_cast<int>(tokens_.size());
    for (int q = 1; q <= n; ++q)
      if (ud_head_[q] == head && ud_rel_[q] == relation) return true;
    return false;
  }

  // The first word hanging from `head` in the UD tree with `relation`, or 0.
  int first_ud_dependent(int head, std::string_view relation) const {
    const int n = static_cast<int>(tokens_.size());
    for (int q = 1; q <= n; ++q)
      if (ud_head_[q] == head && ud_rel_[q] == relation) return q;
    return 0;
  }

  // A verb at `p` that reads as a passive participle: it has a passive
  // auxiliary or subject, or it ends like a participle (-ed, -en, -wn) and
  // has neither a subject nor an auxiliary (a letter written by Ann).
  bool passive_participle_at(int p) const {
    if (p <= 0 || has_ud_dependent(p, "aux:pass") || has_ud_dependent(p, "nsubj:pass")) return p > 0;
    const std::string& form = lower_form(p - 1);
    const bool participle_ending = form.ends_with("ed") || form.ends_with("en") || form.ends_with("wn");
    return participle_ending && !has_ud_dependent(p, "nsubj") && !has_ud_dependent(p, "aux");
  }

  // The treebank's subtype of an oblique at `p`: a nominal without case
  // marker (came last week, waited a bit) is unmarked (train: 1,016 of
  // 1,033 such obliques), and a phrase of "by" under a passive participle
  // is its agent (train: 280 of 295 by-phrases this test takes, of 312
  // agents). A preposition standing for its phrase keeps plain obl.
  std::string_view oblique_subtype(int p, std::string_view upos) const {
    const int marker = first_ud_dependent(p, "case");
    if (marker == 0) return upos == "ADP" ? "obl" : "obl:unmarked";
    if (lower_form(marker - 1) == "by" && ud_head_[p] > 0 && passive_participle_at(ud_head_[p])) return "obl:agent";
    return "obl";
  }

  // Whether `verb` has a subject (nominal or clausal) or an expletive.
  bool has_subject(int verb) const {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p <= n; ++p) {
      if (ud_head_[p] != verb) continue;
      const std::string_view rel = ud_rel_[p];
      if (rel.starts_with("nsubj") || rel.starts_with("csubj") || rel == "expl") return true;
    }
    return false;
  }

  // A line without a verb that opens with a person's name (a flat name)
  // which the parse made a compound of a later noun (Marie Heard Senior
  // Legal Specialist; Rob Jacobs < rob@host.com >) is a signature or an
  // address line: the name heads it and the rest is its list item, as the
  // train treebank writes such lines (train: 11 lines gained, 1 lost). So
  // does a name the parse compounded under an address after it.
  void signature_lines() {
    const int n = static_cast<int>(tokens_.size());
    const int line_head = first_root();
    if (line_head == 0 || category_at(line_head) != "N" || has_verb()) return;
    std::vector<bool> heads_flat(n + 1, false);
    for (int p = 1; p <= n; ++p)
      if (ud_rel_[p] == "flat" && ud_head_[p] > 0) heads_flat[ud_head_[p]] = true;
    int name = 0;
    for (int p = 1; p < line_head && name == 0; ++p)
      if (ud_head_[p] == line_head && ud_rel_[p] == "compound" && heads_flat[p]) name = p;
    if (name == 0) name = name_before_address(line_head);
    if (name == 0) return;
    for (int p = 1; p < name; ++p)
      if (ud_head_[p] == line_head) ud_head_[p] = name;
    ud_head_[name] = 0;
    ud_rel_[name] = "root";
    ud_head_[line_head] = name;
    ud_rel_[line_head] = "list";
  }

  // The first of the capitalised words right before an address (Jane Roe <
  // jane@host.com >, E-mail jroe@host.com) when the parse compounded them
  // all under the address: they become a flat name, which heads the line;
  // 0 when there are none. (Train: the address hangs from the name in 17
  // of 18 such lines.)
  int name_before_address(int address) {
    if (!web_address(tokens_[address - 1].form)) return 0;
    int last = address - 1;
    if (last >= 1 && (tokens_[last - 1].form == "<" || tokens_[last - 1].form == "(")) --last;
    if (last < 1 || ud_head_[last] != address) return 0;
    // The longest run of capitalised compound and flat words ending at
    // `last` whose words hang from the address or inside the run (Ann J.
    // Roe: J. hangs from Ann).
    auto name_part = [&](int p) {
      return starts_upper(tokens_[p - 1].form) && (ud_rel_[p] == "compound" || ud_rel_[p] == "flat");
    };
    auto closed = [&](int from) {
      for (int p = from; p <= last; ++p)
        if (ud_head_[p] != address && (ud_head_[p] < from || ud_head_[p] > last)) return false;
      return true;
    };
    int first = 0;
    for (int k = last; k >= 1 && name_part(k); --k)
      if (closed(k)) first = k;
    if (first == 0) return 0;
    for (int p = first + 1; p <= last; ++p) {
      ud_head_[p] = first;
      ud_rel_[p] = "flat";
    }
    return first;
  }

  // "How about" or "what about" opening a line without a verb (How about
  // Friday at 9 am?) heads it, and the phrase "about" introduces is its
  // obl: the train treebank roots all 14 such lines at "how" or "what".
  void how_about_questions() {
    const int n = static_cast<int>(tokens_.size());
    const int phrase = first_root();
    if (n < 3 || phrase <= 2 || node_at_[1] < 0) return;
    const std::string first = lower_form(0);
    if ((first != "how" && first != "what") || lower_form(1) != "about" || has_verb()) return;
    ud_head_[1] = 0;
    ud_rel_[1] = "root";
    ud_head_[phrase] = 1;
    ud_rel_[phrase] = "obl";
  }

  // A line that opens with a figure and a dash (or colon, or equals sign)
  // before a noun or adjective phrase (68 - Percentage of the workforce ...;
  // 1579 - EBS Network Co.) is headed by the figure, the phrase its appos:
  // the parse read the figure as the phrase's number. The train treebank
  // roots every such line (144 of 144) at the figure.
  void numbered_lines() {
    static constexpr std::string_view separators[] = {"-", "--", ":", "="};
    const int n = static_cast<int>(tokens_.size());
    const int phrase = first_root();
    if (n < 3 || phrase <= 2 || ud_head_[1] != phrase || node_at_[1] < 0 || node_at_[phrase] < 0) return;
    const std::string& figure = tokens_[0].form;
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    // (a figure the lexicon took for an ordinal is an adjective)
    const std::string& figure_category = nodes_[node_at_[1]].category;
    if ((figure_category != "Num" && figure_category != "A") || std::none_of(figure.begin(), figure.end(), digit))
      return;
    const std::string& category = nodes_[node_at_[phrase]].category;
    if (!one_of(tokens_[1].form, separators) || (category != "N" && category != "A")) return;
    ud_head_[1] = 0;
    ud_rel_[1] = "root";
    ud_head_[phrase] = 1;
    ud_rel_[phrase] = "appos";
  }

  // An entry of a chronicle, a year and then a clause opening with a
  // capital (1561 Ruy Lopez writes his book on chess), is headed by the
  // year, with the clause its parataxis; the parse read the year as a
  // number of the subject. The train treebank roots 20 of the 22 lines that
  // open with a year and a capital at the year (the other two are a
  // clause's obl and an address).
  void dated_entries() {
    const int n = static_cast<int>(tokens_.size());
    const int clause = first_root();
    if (n < 3 || clause < 2 || node_at_[1] < 0 || node_at_[clause] < 0) return;
    if (!four_digit_year(tokens_[0].form) || !starts_upper(tokens_[1].form)) return;
    // (not when the year is the subject. The line is a clause: its root is
    // a verb or a predicate with a subject, or a name the parse could not
    // join to the participle after it: 1570 Mantia, Horatio born in Italy)
    const std::string_view category = nodes_[node_at_[clause]].category;
    const bool verb = category == "V" || category == "VBE";
    if (ud_head_[1] == clause && ud_rel_[1].starts_with("nsubj")) return;
    if (!verb && !has_subject(clause) && !has_verb()) return;
    move_dependents(1, clause);
    ud_head_[1] = 0;
    ud_rel_[1] = "root";
    ud_head_[clause] = 1;
    ud_rel_[clause] = "parataxis";
  }

  // "that" read as the object of a verb that also took a content clause
  // after it is the clause's complementiser (Records show that on Oct. 31,
  // traders filed letters: the parse could not open the clause with its
  // fronted adjunct). Held-out train: 10 of 11.
  void that_before_a_content_clause() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p <= n; ++p) {
      const int verb = ud_head_[p];
      if (verb <= 0 || ud_rel_[p] != "obj" || lower_form(p - 1) != "that") continue;
      int clause = 0;
      for (int q = p + 1; q <= n && clause == 0; ++q)
        if (ud_head_[q] == verb && ud_rel_[q] == "ccomp") clause = q;
      if (clause == 0) continue;
      ud_head_[p] = clause;
      ud_rel_[p] = "mark";
    }
  }

  // "what" read as the object of a verb that also took a clause right after
  // it, whose verb has no object of its own, is that verb's fronted object:
  // the clause is an indirect question (find out what the team needed,
  // know what it will take).
  void what_before_a_question_clause() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      const int verb = ud_head_[p];
      if (verb <= 0 || verb >= p || ud_rel_[p] != "obj" || lower_form(p - 1) != "what") continue;
      int clause = 0;
      for (int q = p + 1; q <= n && clause == 0; ++q)
        if (ud_head_[q] == verb && ud_rel_[q] == "ccomp") clause = q;
      if (clause == 0 || !opens_subtree(p + 1, clause)) continue;
      if (has_ud_dependent(clause, "obj")) continue;
      ud_head_[p] = clause;
    }
  }

  // Whether the word at `first` lies under `top` (or is it) and no word
  // before it does.
  bool opens_subtree(int first, int top) const {
    const int n = static_cast<int>(tokens_.size());
    auto under = [&](int word) {
      for (int steps = 0; word > 0 && steps <= n; ++steps, word = ud_head_[word])
        if (word == top) return true;
      return false;
    };
    return under(first) && (first == 1 || !under(first - 1));
  }

  // "so" opening a clause without a modal auxiliary tells its consequence
  // (I was out, so I missed it): an adverb of the clause's verb. Before a
  // modal it rather tells a purpose (so we can ensure it), and "so that"
  // does too: those stay marks. Train: of such clauses without a modal or
  // "that", 109 have "so" as advmod and 10 as mark.
  void so_of_consequence() {
    static constexpr std::string_view modals[] = {"can",  "ca", "could", "may",   "might",
                                                  "will", "wo", "'ll",   "would", "'d"};
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      const int verb = ud_head_[p];
      if (ud_rel_[p] != "mark" || verb <= p + 1 || verb > n || lower_form(p - 1) != "so") continue;
      if (lower_form(p) == "that") continue;
      bool modal = false;
      for (int q = p + 1; q < verb && !modal; ++q)
        modal = ud_head_[q] == verb && ud_rel_[q].starts_with("aux") && one_of(lower_form(q - 1), modals);
      if (!modal) ud_rel_[p] = "advmod";
    }
  }

  // A title before a name (Dr. Cooper, President Bush, spokesman Ali) is a
  // nominal modifier that describes the name, not a compound.
  void titles_before_names() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      int name = ud_head_[p];
      if (ud_rel_[p] != "compound" || name <= p || name > n) continue;
      if (!title_word(tokens_[p - 1].form)) continue;
      bool capitals = true;
      for (int q = p + 1; q <= name; ++q) capitals = capitals && starts_upper(tokens_[q - 1].form);
      if (capitals) ud_rel_[p] = "nmod:desc";
    }
  }

  // A common noun in lower case right before a person's name written flat
  // (adviser Karen Hughes, spokesman Ali Hassan) says who the person is:
  // the treebank has it as a descriptive modifier, not a compound.
  void roles_before_names() {
    const int n = static_cast<int>(tokens_.size());
    std::vector<bool> flat_head(n + 1, false);
    for (int p = 1; p <= n; ++p)
      if (ud_rel_[p] == "flat" && ud_head_[p] > 0) flat_head[ud_head_[p]] = true;
    for (int p = 1; p < n; ++p) {
      const std::string& form = tokens_[p - 1].form;
      if (ud_rel_[p] != "compound" || ud_head_[p] != p + 1 || !flat_head[p + 1] || !name_word(p + 1)) continue;
      if (node_at_[p] < 0 || nodes_[node_at_[p]].category != "N") continue;
      if (std::all_of(form.begin(), form.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); }))
        ud_rel_[p] = "nmod:desc";
    }
  }

  // A common noun in lower case after "the" and right before a name (the
  // group Hamas, the owner Karla, the reclusive leader Velupillai
  // Prabhakaran) heads the phrase, and the name is in apposition to it: the
  // train treebank has it so 14 times to 1 of the noun as the name's
  // compound (after "a" it is rather a compound: a state Senate committee).
  // So too after a personal possessive (his wife Courtney, my friend Nick
  // Keck: 17 to 0). The words before the noun (determiner, adjectives,
  // preposition) go with it.
  void names_after_their_noun() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      const int name = p + 1;
      if ((ud_rel_[p] != "compound" && ud_rel_[p] != "nmod:desc") || ud_head_[p] != name) continue;
      if (!lower_case_noun(p) || !name_of_its_own(name) || ud_head_[name] < 0) continue;
      bool determiner = false;
      for (int q = 1; q < p; ++q) determiner = determiner || (ud_head_[q] == name && opens_a_role(q));
      if (!determiner) continue;
      ud_head_[p] = ud_head_[name];
      ud_rel_[p] = ud_rel_[name];
      ud_head_[name] = p;
      ud_rel_[name] = "appos";
      for (int q = 1; q < p; ++q)
        if (ud_head_[q] == name) ud_head_[q] = p;
    }
  }

  // "the" or a personal possessive (my, his, their; not its) as the
  // determiner of a role noun before a name (his wife Courtney).
  bool opens_a_role(int q) const {
    static constexpr std::string_view possessives[] = {"her", "his", "my", "our", "their", "your"};
    const std::string word = lower_form(q - 1);
    if (ud_rel_[q] == "det") return word == "the";
    return ud_rel_[q] == "nmod:poss" &&
           std::find(std::begin(possessives), std::end(possessives), word) != std::end(possessives);
  }

  // A noun of the parse written in small letters only, and no part of a
  // lexicon item (flea Market).
  bool lower_case_noun(int p) const {
    const std::string& form = tokens_[p - 1].form;
    return category_at(p) == "N" &&
           nodes_[node_at_[p]].root.find(' ') == std::string::npos &&
           std::all_of(form.begin(), form.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
  }

  // A capitalised word the lexicon takes as a name, uninflected (not
  // Muslims; a short form such as Jan for January is fine), and no
  // abbreviation in capitals (DVD) or common noun written with a capital
  // (flea Market).
  bool name_of_its_own(int p) const {
    if (!name_word(p) || !starts_upper(tokens_[p - 1].form)) return false;
    const std::string& form = tokens_[p - 1].form;
    if (form.size() > 1 && std::none_of(form.begin(), form.end(), [](char c) {
          return std::islower(static_cast<unsigned char>(c));
        }))
      return false;
    const PlainNode& node = nodes_[node_at_[p]];
    const std::string& root = node.root_or_word();
    if (node.root_case_unknown || !starts_upper(root)) return node.root_case_unknown && root == form;
    return root == form || root.find(' ') != std::string::npos || !form.starts_with(root);
  }

  // A capitalised noun, or an Arabic name particle (al, bin), is a name
  // part when the parse put it in a name.
  bool name_word(int p) const {
    return category_at(p) == "N" &&
           (starts_upper(tokens_[p - 1].form) || name_particle(tokens_[p - 1].form));
  }

  // A hyphen the parse left without a node inside a name (al - Sadr).
  bool loose_hyphen(int p) const { return p >= 1 && ud_head_[p] < 0 && tokens_[p - 1].form == "-"; }

  // The name part before p, past a loose hyphen; 0 when there is none.
  int part_before(int p) const {
    int before = loose_hyphen(p - 1) ? p - 2 : p - 1;
    return before >= 1 && name_word(before) ? before : 0;
  }

  // A name written as compounds under its last word (Susan Fisher) or
  // mixing a compound with a flat item (Jennifer M. Anderson) names a person
  // when it starts with a given name or holds an initial: the treebank
  // writes it flat under its first word, which takes the name's place.
  // Words before that first word (titles) now hang from it.
  void person_names() {
    const int n = static_cast<int>(tokens_.size());
    const std::vector<bool> flat_names = heads_of_flat_names();
    for (int last = 2; last <= n; ++last) {
      if (!name_word(last) || ud_head_[last] < 0) continue;
      if (ud_head_[last] > last && ud_rel_[last] == "compound") continue;  // not the name's head
      int first = last;
      for (int before = part_before(first); before > 0 && ud_head_[before] > 0 && ud_head_[before] <= last &&
                                            (ud_rel_[before] == "compound" || ud_rel_[before] == "flat");
           before = part_before(first))
        first = before;
      // The name is the words whose heads stay inside it.
      for (bool shrunk = true; shrunk;) {
        shrunk = false;
        for (int p = last - 1; p >= first; --p)
          if (!loose_hyphen(p) && (ud_head_[p] < first || ud_head_[p] > last)) {
            first = p + 1;
            shrunk = true;
          }
      }
      if (loose_hyphen(first)) ++first;
      if (first == last || (ud_head_[last] >= first && ud_head_[last] <= last)) continue;
      // The person's name starts at a given name, an initial or the head of
      // a flat item, whichever comes first.
      int start = last;
      for (int p = first; p < last; ++p) {
        const std::string& form = tokens_[p - 1].form;
        if (loose_hyphen(p)) continue;
        // (an initial of two letters or more opening the name abbreviates a
        // country or body, U.S. State Department, U.N. Security Council:
        // train: 16 compounds to none)
        const bool abbreviation = p == first && form.size() >= 4 && initial(form);
        if (given_name(form) || (initial(form) && !abbreviation)) start = std::min(start, p);
        // A particle inside a name follows the given name (Muqtada al -
        // Sadr): the name starts at the compound's first word.
        if (name_particle(form)) start = std::min(start, first);
        if (ud_rel_[p] == "flat") start = std::min(start, ud_head_[p]);
      }
      // A last word that is an initial or heads a flat name makes the whole
      // compound a person's name (Marlene D. Hilliard).
      if (start == last && (initial(tokens_[last - 1].form) || flat_names[last])) start = first;
      if (start == last && unknown_name(first, last)) start = first;
      if (start == last || thing_name(start, last)) continue;
      make_flat(start, last);
    }
  }

  // Two capitalised words that the lexicon knows only as names (their roots
  // keep the capital: no common noun reads them), without a determiner: in
  // the train treebank such pairs are people's names, written flat, ten
  // times as often as compounds (the Baath Party, the Security Council have
  // a common noun or a determiner).
  bool unknown_name(int first, int last) const {
    if (last - first > 2) return false;
    for (int p = first; p <= last; ++p) {
      if (node_at_[p] < 0 || !starts_upper(tokens_[p - 1].form)) return false;
      if (!capitalised_root(p)) return false;
      if (compound_name_word(tokens_[p - 1].form)) return false;
    }
    const int n = static_cast<int>(tokens_.size());
    for (int q = 1; q <= n; ++q)
      if (ud_head_[q] == last && (ud_rel_[q] == "det" || ud_rel_[q] == "nmod:poss")) return false;
    return true;
  }

  // A later conjunct of a flat name written like one, capitalised nouns
  // compounded under the last (Jeffrey Synder, Sheetal Patel), is a flat
  // name too: the list is of names.
  void names_in_lists() {
    const int n = static_cast<int>(tokens_.size());
    std::vector<bool> flat_head(n + 1, false);
    for (int p = 1; p <= n; ++p)
      if (ud_rel_[p] == "flat" && ud_head_[p] > 0) flat_head[ud_head_[p]] = true;
    for (int last = 2; last <= n; ++last) {
      if (ud_rel_[last] != "conj" || !name_word(last)) continue;
      int first_conjunct = ud_head_[last];
      if (first_conjunct <= 0 || first_conjunct >= last || !flat_head[first_conjunct]) continue;
      int first = last;
      while (first > 1 && ud_head_[first - 1] == last && ud_rel_[first - 1] == "compound" && name_word(first - 1) &&
             starts_upper(tokens_[first - 2].form))
        --first;
      if (first < last) make_flat(first, last);
    }
  }

  // The words that head a flat item, and those with a conjunct or
  // apposition written as a flat name (Kristen Quinn, Sarah Mulholland):
  // what the words of a name around them say of a person.
  std::vector<bool> heads_of_flat_names() const {
    const int n = static_cast<int>(tokens_.size());
    std::vector<bool> flat_head(n + 1, false), marked(n + 1, false);
    for (int q = 1; q <= n; ++q)
      if (ud_rel_[q] == "flat" && ud_head_[q] > 0) flat_head[ud_head_[q]] = true;
    for (int q = 1; q <= n; ++q) {
      marked[q] = marked[q] || flat_head[q];
      bool flat_name = flat_head[q] && name_word(q);
      if (flat_name && ud_head_[q] > 0 && (ud_rel_[q] == "conj" || ud_rel_[q] == "appos")) marked[ud_head_[q]] = true;
    }
    return marked;
  }

  // Words start..last become one flat name under start; the words before
  // it that hung inside the name (titles), and the name's other outside
  // dependents, hang from start.
  void make_flat(int start, int last) {
    const int n = static_cast<int>(tokens_.size());
    ud_head_[start] = ud_head_[last];
    ud_rel_[start] = ud_rel_[last];
    for (int p = start + 1; p <= last; ++p) {
      if (loose_hyphen(p)) continue;
      ud_head_[p] = start;
      ud_rel_[p] = "flat";
    }
    for (int q = 1; q <= n; ++q)
      if ((q < start || q > last) && ud_head_[q] >= start && ud_head_[q] <= last) ud_head_[q] = start;
  }

  // A noun right before an adjective that modifies a later noun (the US
  // military presence, the Air National Guard) reached the phrase only as
  // the adjective's subject, since no compound part stands before an
  // adjective: the treebank hangs it from the adjective's noun as a
  // compound (train: 36 of 62 such subjects).
  void nouns_before_prenominal_adjectives() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p + 2 <= n; ++p) {
      const int adjective = p + 1;
      if (ud_rel_[p] != "nsubj" || ud_head_[p] != adjective || ud_rel_[adjective] != "amod") continue;
      const int noun = ud_head_[adjective];
      const std::string& form = tokens_[p - 1].form;
      if (noun <= adjective || !noun_at(p) || !noun_at(noun) || (form != "US" && is_personal_pronoun(lower(form))))
        continue;  // (US in capitals is the country)
      if (own_adjective_before(p)) {
        phrase_before_phrase(p, noun);
        continue;
      }
      ud_head_[p] = noun;
      ud_rel_[p] = "compound";
    }
  }

  // An adjective right after a copula and a comma after it (The rooms were
  // spotless, great value): the parse stacked it on the noun after the
  // comma, but it is the predicate, and the noun phrase after the comma is
  // its conjunct (train: 3 such adjectives are the predicate, 1 a modifier).
  void predicates_before_commas() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 2; p + 2 <= n; ++p) {
      const int noun = ud_head_[p];
      if (ud_rel_[p] != "amod" || category_at(p) != "A" || tokens_[p].form != "," || noun <= p + 1 || noun > n ||
          !noun_at(noun))
        continue;
      int before = p - 1;
      while (before >= 1 && ud_rel_[before] == "advmod" && (ud_head_[before] == p || ud_head_[before] == noun)) --before;
      if (before < 1 || ud_rel_[before] != "cop" || ud_head_[before] != noun) continue;
      ud_head_[p] = ud_head_[noun];
      ud_rel_[p] = ud_rel_[noun];
      for (int q = 1; q <= n; ++q)
        if (q != p && ud_head_[q] == noun && (q < p || (ud_rel_[q] == "punct" && q > noun))) ud_head_[q] = p;
      ud_head_[noun] = p;
      ud_rel_[noun] = "conj";
    }
  }

  // Whether the noun at p has an adjective of its own right before it, a
  // word of letters (an ordinal in digits rather numbers it in an address:
  // 7th Floor New York).
  bool own_adjective_before(int p) const {
    if (p < 2 || ud_head_[p - 1] != p || ud_rel_[p - 1] != "amod") return false;
    const std::string& form = tokens_[p - 2].form;
    return std::all_of(form.begin(), form.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  }

  // A noun with its own adjective, then another adjective and noun (Great
  // store great products, Nice teachers good school): two noun phrases side
  // by side, the first heading the second, as the treebank writes such
  // headings and review lines, not one compound.
  void phrase_before_phrase(int p, int noun) {
    ud_head_[p] = ud_head_[noun];
    ud_rel_[p] = ud_rel_[noun];
    ud_head_[noun] = p;
    ud_rel_[noun] = "parataxis";
  }

  // An adjective right before a common noun that is a compound of the noun
  // after it modifies the whole compound (authentic meat pies, old shoe
  // sizing machines): the treebank hangs it from the compound's last noun.
  //
  // So does an adjective further before that compound part, past other
  // adjectives (covert nuclear weapons program, the main Kurdish coalition
  // list): the parse hung it from the noun the adjective next to that noun
  // modifies, and only that nearest adjective may form a unit with it.
  void adjectives_over_compounds() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p + 2 <= n; ++p) {
      const int noun = ud_head_[p];
      if (ud_rel_[p] != "amod" || noun <= p || noun > n) continue;
      const bool next = noun == p + 1;
      if (!next && (category_at(p) != "A" || !only_adjectives_between(p, noun))) continue;
      // An adjective in small letters goes over a name too (other Cargill
      // people, moderate Taliban leaders).
      const bool small = !starts_upper(tokens_[p - 1].form);
      auto part = [&](int q) { return small ? noun_compound_part(q) : common_compound_part(q); };
      if (!part(noun) || (next && (adjective_noun_unit(lower_form(p - 1), lower_form(noun - 1)) ||
                                   adjective_noun_collocation(lower_form(p - 1), lower_root(noun)))))
        continue;
      const int head = last_of_compound(noun, part);
      if (head >= 0) ud_head_[p] = head;
    }
  }

  bool hyphen_between(int p, int noun) const {
    for (int q = p + 1; q < noun; ++q)
      if (tokens_[q - 1].form == "-") return true;
    return false;
  }

  // Whether the words between p and noun are adjectives, adverbs, verbs
  // and marks, one at least an adjective of a noun (covert nuclear, far
  // ranging, Israeli - Palestinian).
  bool only_adjectives_between(int p, int noun) const {
    bool adjective = false;
    for (int q = p + 1; q < noun; ++q) {
      const std::string_view category = category_at(q);
      if (category == "A" && ud_rel_[q] == "amod") adjective = true;
      else if (category != "A" && category != "Adv" && category != "V" && category != "Punc" && !category.empty())
        return false;
    }
    return adjective;
  }

  // The last word of the compound that `noun` is a part of: next_in_compound()
  // followed from `noun` and on while `part` holds of the word reached; -1
  // when `noun` hangs from no next word.
  template <class IsPart>
  int last_of_compound(int noun, IsPart part) const {
    int head = next_in_compound(noun);
    if (head < 0) return -1;
    for (int next; part(head) && (next = next_in_compound(head)) >= 0;) head = next;
    return head;
  }

  // The noun a compound part hangs from when it is the next word, the word
  // after a hyphen (self - interest), or a later word that every word
  // between hangs from as a compound part too (position signoff process,
  // with position and signoff both under process), when none of them is
  // capitalised (Shiite cleric Muqtada al - Sadr: the adjective is the
  // title's); else -1.
  int next_in_compound(int p) const {
    int head = ud_head_[p];
    if (head == p + 1) return head;
    if (head == p + 2 && tokens_[p].form == "-") return head;
    if (head <= p + 1 || starts_upper(tokens_[head - 1].form)) return -1;
    for (int q = p + 1; q < head; ++q)
      if (ud_rel_[q] != "compound" || ud_head_[q] != head || starts_upper(tokens_[q - 1].form)) return -1;
    return head;
  }

  // A number right before a noun that is a compound of the noun after it
  // counts the whole compound (two adjustment screws, 2001 Nissan Frontier,
  // 30 per cent), unless that noun is the unit of a measure the number
  // makes (a 5 year plan, a 10 gallon tank): the treebank hangs it from the
  // compound's last noun.
  //
  // So does a number before adjectives of that compound part (two popular
  // cruise lines), but not one joined to them by a hyphen, which rather
  // makes a measure (a 4 - year old car).
  void numbers_over_compounds() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p + 2 <= n; ++p) {
      const int noun = ud_head_[p];
      if (ud_rel_[p] != "nummod" || noun <= p || noun > n || !noun_compound_part(noun) ||
          measure_unit(lower_form(noun - 1)))
        continue;
      if (noun != p + 1 && (!only_adjectives_between(p, noun) || hyphen_between(p, noun))) continue;
      const int head = last_of_compound(noun, [this](int q) { return noun_compound_part(q); });
      if (head >= 0 && noun_at(head)) ud_head_[p] = head;
    }
  }

  // A name in title case right before two common nouns, the first a
  // compound of the second (the Alabama senate campaign, the Oslo peace
  // process), names what the whole compound is about: the treebank hangs it
  // from the last noun (train: 34 such names to 11 under the middle noun).
  // A name with words of its own (New York style pizza) keeps its place, and
  // so do acronyms (the HR department head) and days and months (a Friday
  // prayer sermon), which rather make a unit with the noun after them.
  void names_over_compounds() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 2; p + 2 <= n; ++p) {
      const int middle = p + 1, last = p + 2;
      const std::string& form = tokens_[p - 1].form;
      if (ud_rel_[p] != "compound" || ud_head_[p] != middle || !noun_compound_part(middle) || ud_head_[middle] != last ||
          !noun_at(p) || !noun_at(last) || !starts_upper(form) || form.size() < 2 || !starts_lower(form.substr(1)) ||
          starts_upper(tokens_[middle - 1].form) || starts_upper(tokens_[last - 1].form) || month_name(form) || weekday_name(form))
        continue;
      const bool own_words = std::find(ud_head_.begin() + 1, ud_head_.end(), p) != ud_head_.end();
      if (!own_words) ud_head_[p] = last;
    }
  }

  // A noun that is a compound of a word after it.
  bool noun_compound_part(int p) const { return ud_rel_[p] == "compound" && ud_head_[p] > p && noun_at(p); }

  // A common noun (not capitalised) that is a compound of a word after it.
  bool common_compound_part(int p) const { return noun_compound_part(p) && !starts_upper(tokens_[p - 1].form); }

  bool noun_at(int p) const { return category_at(p) == "N"; }

  // Nouns that a number before them turns into a measure (5 year, 10 gallon).
  static bool measure_unit(std::string_view word) {
    static constexpr std::string_view units[] = {
        "%",      "bedroom", "bedrooms", "cm",      "day",     "days",    "degree",  "degrees", "dollar",
        "dollars", "door",   "doors",   "f",       "fold",    "foot",    "ft",      "gallon",  "gallons",
        "generation", "hour", "hours",  "inch",    "inches",  "kg",      "km",      "lb",      "lbs",
        "m",      "mile",    "miles",   "minute",  "minutes", "mm",      "month",   "months",  "ounce",
        "oz",     "page",    "pages",   "percent", "person",  "piece",   "pieces",  "point",   "points",
        "pound",  "pounds",  "room",    "rooms",   "season",  "seasons", "second",  "seconds", "star",
        "stars",  "step",    "steps",   "story",   "ton",     "tons",    "watt",    "way",     "week",
        "weeks",  "yard",    "yards",   "year",    "years",   "yr",      "yrs"};
    static_assert(std::is_sorted(std::begin(units), std::end(units)));
    return std::binary_search(std::begin(units), std::end(units), word);
  }

  // One word written with slashes (and/or, food/drinks/towels) that the
  // treebank splits at them: the later parts are conjuncts of the first,
  // each slash the conjunction of the part after it.
  void slashed_conjuncts() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p + 2 <= n; ++p) {
      if (node_at_[p] < 0 || ud_head_[p] < 0) continue;
      const std::string& word = nodes_[node_at_[p]].word;
      if (word.find('/') == std::string::npos) continue;
      int last = slashed_parts_end(p, word);
      if (last < 0) continue;
      for (int part = p + 2; part <= last; part += 2) {
        ud_head_[part] = p;
        ud_rel_[part] = "conj";
        ud_head_[part - 1] = part;
        ud_rel_[part - 1] = "cc";
      }
      p = last;
    }
  }

  // A run of two or more appositions after a noun or a later conjunct of a
  // list, each set off by its comma and hanging from the one before
  // (London, Calgary, Toronto, Omaha, New York, ...; maps, a stove, some
  // rope): the parse gave up the first item, too far away, for the item
  // right before; the treebank hangs every item of a list from the first as
  // its conjunct. So does a single such apposition of a noun with a later
  // conjunct (Fri, Sat and Sun): it is an item of that list. Any other
  // single apposition stays one (Ann, my sister,). On held-out train
  // sentences every item of such runs was the first's conjunct, the single
  // ones before a later conjunct 3 times of 4, while lone appositions of a
  // conjunct are as often appositions.
  void apposition_runs_in_lists() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p <= n; ++p) {
      const int before = ud_head_[p];
      if (!comma_set_apposition(p) || (ud_rel_[before] == "appos" && !colon_set_apposition(before))) continue;
      const int first = ud_rel_[before] == "conj" ? ud_head_[before] : before;
      if (first <= 0 || first > before) continue;
      std::vector<int> run{p};
      for (int next = comma_set_apposition_of(p); next > 0; next = comma_set_apposition_of(run.back())) run.push_back(next);
      if (run.size() < 2 && !lone_list_item(p, before, first)) continue;
      for (int item : run) {
        ud_head_[item] = first;
        ud_rel_[item] = "conj";
      }
    }
  }

  // A list after a colon (Alternates: Heather Johnson, Usman Shaukat,
  // Gerard Benitez) is the apposition of the word before the colon: its
  // first item is that apposition, and the later items the parse hung from
  // the word before the colon are the first item's conjuncts (held-out
  // train: 2 of 2).
  void lists_after_colons() {
    const int n = static_cast<int>(tokens_.size());
    for (int a = 2; a <= n; ++a) {
      const int word = ud_head_[a];
      if (ud_rel_[a] != "appos" || word <= 0 || word >= a || !opened_by_colon(a, word)) continue;
      for (int q = a + 1; q <= n; ++q)
        if (ud_head_[q] == word && ud_rel_[q] == "conj") ud_head_[q] = a;
    }
  }

  // Whether the word is an apposition of a word before it opened by a colon
  // (Alternates: Heather Johnson, ...): a list may start with it.
  bool colon_set_apposition(int a) const {
    const int word = ud_head_[a];
    return ud_rel_[a] == "appos" && word > 0 && word < a && opened_by_colon(a, word);
  }

  // Whether the phrase of `a` opens right after a colon that follows `word`.
  bool opened_by_colon(int a, int word) const {
    for (int q = a - 1; q > word; --q)
      if (tokens_[q - 1].form == ":") return opens_subtree(q, a) || opens_subtree(q + 1, a);
    return false;
  }

  // Whether the single apposition `p` of `before` is rather the next item of
  // the list `before` belongs to: a noun with a later conjunct (Fri, Sat and
  // Sun), or a later conjunct of a list that no conjunction has joined yet
  // (soap, rice, flour, salt), where a conjunction would have made it a
  // conjunct too. After a conjunction the comma rather sets off an
  // apposition (Texas and Washington, DC).
  bool lone_list_item(int p, int before, int first) const {
    if (first == before) return conjunct_after(first, p);
    return !list_has_conjunction(first, p);
  }

  // Whether a conjunct of `first` before position `p`, or `first` itself,
  // has a coordinating conjunction of its own.
  bool list_has_conjunction(int first, int p) const {
    for (int c = 1; c < p; ++c) {
      if (ud_rel_[c] != "cc" || ud_head_[c] <= 0) continue;
      const int conjunct = ud_head_[c];
      if (conjunct == first || (ud_head_[conjunct] == first && ud_rel_[conjunct] == "conj")) return true;
    }
    return false;
  }

  // Whether `word` has a conjunct after position `p`.
  bool conjunct_after(int word, int p) const {
    const int n = static_cast<int>(tokens_.size());
    for (int q = p + 1; q <= n; ++q)
      if (ud_head_[q] == word && ud_rel_[q] == "conj") return true;
    return false;
  }

  // Whether the word is an apposition of a word before it, opened by a
  // comma of its own with no other comma between that and the word.
  bool comma_set_apposition(int p) const {
    if (ud_rel_[p] != "appos" || ud_head_[p] <= 0 || ud_head_[p] >= p) return false;
    for (int q = p - 1; q > ud_head_[p]; --q)
      if (tokens_[q - 1].form == ",") return ud_head_[q] == p;
    return false;
  }

  // The first word after `item` that is such an apposition of it; -1 if none.
  int comma_set_apposition_of(int item) const {
    const int n = static_cast<int>(tokens_.size());
    for (int q = item + 1; q <= n; ++q)
      if (ud_head_[q] == item && comma_set_apposition(q)) return q;
    return -1;
  }

  // "yet" or "plus" opening the sentence or set off by a comma before the
  // clause or phrase it joins (Yet, there is warmth; ..., yet we did not
  // charge them; Plus, it's healthy; eerie, yet strikingly familiar) is its
  // coordinating conjunction, not an adverb: train has all 10 such "yet"
  // and 6 such "plus" as cc.
  void clause_opening_yet_and_plus() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      const std::string word = lower_form(p - 1);
      if (word != "yet" && word != "plus") continue;
      if (p > 1 && tokens_[p - 2].form != ",") continue;
      if (ud_head_[p] <= p || ud_rel_[p] == "cc") continue;
      ud_rel_[p] = "cc";
      // An adverb it hung from (yet strikingly familiar) is no conjunct:
      // the word that adverb modifies is.
      const int adverb = ud_head_[p];
      if (ud_rel_[adverb] == "advmod" && ud_head_[adverb] > adverb) ud_head_[p] = ud_head_[adverb];
    }
  }

  // "vice versa" (or "visa versa") after a conjunction is the conjunct,
  // headed by "versa" with "vice" its adverb (and vice versa; train: 2 of
  // 2); the parse made "vice" the conjunct and hung "versa" elsewhere.
  void vice_versa() {
    const int n = static_cast<int>(tokens_.size());
    for (int vice = 1; vice < n; ++vice) {
      const int versa = vice + 1;
      const std::string word = lower_form(vice - 1);
      if ((word != "vice" && word != "visa") || lower_form(versa - 1) != "versa") continue;
      if (ud_rel_[vice] != "conj" || ud_head_[vice] <= 0) continue;
      take_place_of(versa, vice);
      ud_head_[vice] = versa;
      ud_rel_[vice] = "advmod";
    }
  }

  // "let alone" joins a conjunct to the word "let" hangs from (terrible,
  // let alone their promise): "let" is its cc with "alone" fixed to it (train:
  // 3 of 3); the parse made "let" a verb taking the conjunct.
  void let_alone() {
    const int n = static_cast<int>(tokens_.size());
    for (int let = 1; let + 1 < n; ++let) {
      const int alone = let + 1;
      if (lower_form(let - 1) != "let" || lower_form(alone - 1) != "alone" || ud_head_[let] <= 0) continue;
      int conjunct = -1;
      for (int q = alone + 1; q <= n && conjunct < 0; ++q)
        if (ud_head_[q] == let || ud_head_[q] == alone) conjunct = q;
      if (conjunct < 0 || ud_head_[let] == conjunct) continue;
      take_place_of(conjunct, let);
      ud_rel_[conjunct] = "conj";
      ud_head_[let] = conjunct;
      ud_rel_[let] = "cc";
      ud_head_[alone] = let;
      ud_rel_[alone] = "fixed";
    }
  }

  // "or so" after a noun or number (a minute or so, the next day or so, 10
  // or so) is a conjunct of that word with "or" its cc: train has all 10
  // such "so" as conj, 9 of them of the word right before "or".
  void or_so_after_amounts() {
    const int n = static_cast<int>(tokens_.size());
    for (int so = 3; so <= n; ++so) {
      const int conjunction = so - 1;
      const int amount = so - 2;
      if (lower_form(so - 1) != "so" || lower_form(conjunction - 1) != "or") continue;
      if (!nominal(category_at(amount))) continue;
      for (int q = 1; q <= n; ++q)
        if (q != conjunction && ud_head_[q] == so) ud_head_[q] = ud_head_[so];
      ud_head_[so] = amount;
      ud_rel_[so] = "conj";
      ud_head_[conjunction] = so;
      ud_rel_[conjunction] = "cc";
    }
  }

  // Two prepositions joined by a conjunction share the noun after the
  // second (in or around the city, on or before Tuesday, above and beyond
  // the talks): the parse leaves the first without an object and makes the
  // second's phrase its conjunct. The treebank makes the noun the phrase's
  // head, the first preposition its case marker and the second a conjunct
  // of the first (train: 9 of 9 such pairs right next to each other).
  void prepositions_sharing_an_object() {
    const int n = static_cast<int>(tokens_.size());
    for (int first = 1; first + 3 <= n; ++first) {
      const int conjunction = first + 1;
      const int second = first + 2;
      if (category_at(first) != "Prep" || category_at(second) != "Prep" || category_at(conjunction) != "Conn") continue;
      const int object = ud_head_[second];
      if (object <= second || ud_rel_[second] != "case" || !nominal(category_at(object))) continue;
      if (ud_head_[object] != first || ud_rel_[object] != "conj") continue;
      if (ud_head_[conjunction] != object || ud_rel_[conjunction] != "cc") continue;
      const std::string& place = ud_rel_[first];
      if (place != "root" && !place.starts_with("obl") && !place.starts_with("nmod")) continue;
      // The first preposition has no object of its own.
      bool bare = true;
      for (int q = 1; q <= n && bare; ++q)
        if (q != object && ud_head_[q] == first && (ud_rel_[q] == "conj" || nominal(category_at(q)))) bare = false;
      if (!bare) continue;
      take_place_of(object, first);
      ud_head_[first] = object;
      ud_rel_[first] = "case";
      ud_head_[second] = first;
      ud_rel_[second] = "conj";
      ud_head_[conjunction] = second;
    }
  }

  // Puts `word` where `old` stood: it takes `old`'s head and relation, and
  // the other dependents of `old` now hang from it.
  void take_place_of(int word, int old) {
    const int n = static_cast<int>(tokens_.size());
    ud_head_[word] = ud_head_[old];
    ud_rel_[word] = ud_rel_[old];
    for (int q = 1; q <= n; ++q)
      if (q != word && ud_head_[q] == old) ud_head_[q] = word;
  }

  // "both", "either" and "neither" before the first of two conjuncts joined
  // by their partner conjunction (both Tina and Vicky, either fined or sent)
  // are conjunctions of that first conjunct, as the treebank writes them,
  // whatever the parse made of them (a determiner, an adverb).
  void correlative_conjunctions() {
    const int n = static_cast<int>(tokens_.size());
    std::vector<std::string> conjunction_of(n + 1);  // each word's own cc, lower case
    for (int c = 1; c <= n; ++c)
      if (ud_rel_[c] == "cc" && ud_head_[c] > 0 && conjunction_of[ud_head_[c]].empty())
        conjunction_of[ud_head_[c]] = lower_form(c - 1);
    for (int p = 1; p <= n; ++p) {
      std::string word = lower_form(p - 1);
      if (word != "both" && word != "either" && word != "neither") continue;
      auto partner = [&](const std::string& conjunction) {
        if (word == "both") return conjunction == "and" || conjunction == "&";
        if (word == "either") return conjunction == "or";
        return conjunction == "nor" || conjunction == "or";
      };
      auto joined = [&](int first) {
        for (int r = first + 1; r <= n; ++r)
          if (ud_head_[r] == first && ud_rel_[r] == "conj" && partner(conjunction_of[r])) return true;
        return false;
      };
      // The first conjunct is the word it hangs from or one a little above it.
      for (int at = ud_head_[p], steps = 0; at > p && steps < 3; at = ud_head_[at], ++steps) {
        if (!joined(at)) continue;
        ud_head_[p] = at;
        ud_rel_[p] = "cc";
        break;
      }
    }
  }

  // The last token of `word` when it is spelt by the glued tokens from `p`
  // on, alternately a part with a letter in it and a slash, the tokens after
  // p having no node; -1 otherwise.
  int slashed_parts_end(int p, const std::string& word) const {
    const int n = static_cast<int>(tokens_.size());
    auto has_letter = [](std::string_view form) {
      return std::any_of(form.begin(), form.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    };
    if (!has_letter(tokens_[p - 1].form)) return -1;
    std::string spelt = tokens_[p - 1].form;
    for (int q = p + 1; q <= n && spelt.size() < word.size(); ++q) {
      const PlainToken& token = tokens_[q - 1];
      if (token.space_before || node_at_[q] >= 0 || ud_head_[q] >= 0) return -1;
      bool slash = (q - p) % 2 == 1;
      if (slash ? token.form != "/" : !has_letter(token.form)) return -1;
      spelt += token.form;
      if (spelt == word) return slash ? -1 : q;
    }
    return -1;
  }

  // Punctuation marks are placed by the shape of the tree around them, not
  // where the parse left them: a mark that heads nothing gives up its head
  // and is attached again with the tokens that have no node.
  void free_punctuation() {
    const int n = static_cast<int>(tokens_.size());
    std::vector<bool> heads_something(n + 1, false);
    for (int p = 1; p <= n; ++p)
      if (ud_head_[p] > 0) heads_something[ud_head_[p]] = true;
    for (int p = 1; p <= n; ++p)
      if ((ud_rel_[p] == "punct" || is_emoticon(tokens_[p - 1].form)) && ud_head_[p] > 0 && !heads_something[p])
        ud_head_[p] = -1;
  }

  // A plural ending in brackets glued to its noun (the person(s), the
  // date(s)) says the noun may be plural: the treebank hangs the ending from
  // the noun as its modifier, with the brackets under the ending (train: 9
  // of 9). Anything else the parse hung from the ending goes to the noun.
  void bracketed_plurals() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 3; p + 1 <= n; ++p) {
      const int open = p - 1, close = p + 1, noun = p - 2;
      const std::string& ending = tokens_[p - 1].form;
      if ((ending != "s" && ending != "es") || tokens_[open - 1].form != "(" || tokens_[close - 1].form != ")" ||
          tokens_[open - 1].space_before || !noun_at(noun) || ud_head_[p] < 0 || ud_head_[noun] < 0)
        continue;
      reattach(p, noun, "amod");
      move_dependents(p, noun);
      ud_head_[open] = ud_head_[close] = p;
      ud_rel_[open] = ud_rel_[close] = "punct";
    }
  }

  // A smiley, placed like the punctuation it is written with, is a
  // discourse word of the clause it closes.
  void emoticons_as_discourse() {
    for (size_t p = 1; p < ud_rel_.size(); ++p)
      if (ud_rel_[p] == "punct" && is_emoticon(tokens_[p - 1].form)) ud_rel_[p] = "discourse";
  }

  // A determiner or conjunction the parser left as a fragment of its own
  // belongs to what follows it: the determiner to the first noun after it
  // (the [designated recipient]), the conjunction to the head of the piece
  // that follows it.
  void stranded_function_words() {
    const int n = static_cast<int>(tokens_.size());
    // From the right, so that a conjunction finds the determiner after it
    // already placed.
    for (int p = n - 1; p >= 1; --p) {
      if (ud_rel_[p] != "dep" || node_at_[p] < 0) continue;
      const std::string& category = nodes_[node_at_[p]].category;
      if (category == "Det") {
        for (int q = p + 1; q <= n && q <= p + 4; ++q) {
          if (is_punctuation(tokens_[q - 1].form)) break;
          if (node_at_[q] >= 0 && nominal(nodes_[node_at_[q]].category) && !ancestor(p, q)) {
            ud_head_[p] = q;
            ud_rel_[p] = "det";
            break;
          }
        }
      } else if (category == "Conn") {
        int top = p + 1;
        while (top <= n && ud_head_[top] > p) top = ud_head_[top];
        if (top <= n && ud_head_[top] >= 0 && !ancestor(p, top)) {
          ud_head_[p] = top;
          ud_rel_[p] = "cc";
        }
      }
    }
  }

  // A number right after its noun names it (Section 7, Team 1, number one,
  // # 3): the treebank writes it flat; after a month it is the year (May
  // 2000), and a date (Our Wedding 11/7/08) says when (train: 4 of 4 dates
  // right after their noun are nmod:unmarked). Currency signs keep their
  // nummod ($ 20).
  void numbers_naming_their_noun() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 2; p <= n; ++p) {
      int noun = p - 1;
      if (ud_rel_[p] != "nummod" || ud_head_[p] != noun || node_at_[noun] < 0) continue;
      if (nodes_[node_at_[noun]].category != "N") continue;
      const std::string& word = tokens_[noun - 1].form;
      if (!std::isalpha(static_cast<unsigned char>(word[0])) && word != "#") continue;
      ud_rel_[p] = month_name(word) || calendar_date(tokens_[p - 1].form) ? "nmod:unmarked" : "flat";
    }
  }

  // The treebank heads "08:02 PM" by the time (PM is nmod:unmarked), and a
  // time after a date (02/13/2001 08:02) is a list item of the date.
  void dates_and_times() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p <= n; ++p) {
      if (!hour_or_time(tokens_[p - 1].form)) continue;
      if (p < n && half_of_day(tokens_[p].form)) {
        // The time heads what PM had (at 5 pm: "at" is the case of 5).
        if (ancestor(p + 1, p)) move_dependents(p + 1, p);
        reattach(p + 1, p, "nmod:unmarked");
      }
      if (p > 1 && clock_time(tokens_[p - 1].form) && calendar_date(tokens_[p - 2].form)) {
        reattach(p, p - 1, "list");
        // The preposition before the date marks the date, which heads
        // (on 08/15/2000 06:03:48 PM), even when PM gave it to the time.
        for (int q = 1; q < p - 1; ++q)
          if (ud_head_[q] == p && ud_rel_[q] == "case") ud_head_[q] = p - 1;
      }
    }
    // The date of a mail header (ann@x.com on 05/03/2001 ...) is an
    // oblique of the sender's address (train: 9 of 9).
    for (int p = 1; p <= n; ++p)
      if (calendar_date(tokens_[p - 1].form) && ud_rel_[p] == "nmod" && ud_head_[p] > 0 &&
          tokens_[ud_head_[p] - 1].form.find('@') != std::string::npos)
        ud_rel_[p] = "obl";
  }

  // "September 2, 2005": the day heads, with the month and the year as its
  // unmarked modifiers and the comma as its punctuation.
  void month_days() {
    const int n = static_cast<int>(tokens_.size());
    for (int month = 1; month < n; ++month) {
      int day = month + 1;
      if (!month_name(tokens_[month - 1].form) || !day_of_month(tokens_[day - 1].form)) continue;
      if (ud_head_[month] < 0 || ud_head_[day] < 0) continue;
      if (ancestor(month, day)) move_dependents(month, day);
      reattach(month, day, "nmod:unmarked");
      int year = day + 2;
      if (year <= n && tokens_[day].form == "," && four_digit_year(tokens_[year - 1].form) && ud_head_[year] >= 0 &&
          ud_head_[day + 1] >= 0) {
        reattach(year, day, "nmod:unmarked");
        if (!ancestor(day + 1, day)) {
          ud_head_[day + 1] = day;
          ud_rel_[day + 1] = "punct";
        }
      }
    }
  }

  // "13 December 1998", "3rd Dec": a day before its month, which the parse
  // made the month's number or adjective, heads the date as it does after
  // the month; the month and a year after it are its unmarked modifiers,
  // a comma before the year its punctuation (train: 31 of 33 days before
  // their month head the date).
  void days_before_months() {
    const int n = static_cast<int>(tokens_.size());
    for (int month = 2; month <= n; ++month) {
      const int day = month - 1;
      if (!month_name(tokens_[month - 1].form) || !day_of_month(tokens_[day - 1].form)) continue;
      if (ud_head_[day] != month || ud_head_[month] < 0) continue;
      move_dependents(month, day);
      reattach(month, day, "nmod:unmarked");
      const bool comma = month < n && tokens_[month].form == ",";
      const int year = comma ? month + 2 : month + 1;
      if (year > n || !four_digit_year(tokens_[year - 1].form) || ud_head_[year] != day) continue;
      ud_rel_[year] = "nmod:unmarked";
      if (comma && ud_head_[month + 1] >= 0 && !ancestor(month + 1, day)) {
        ud_head_[month + 1] = day;
        ud_rel_[month + 1] = "punct";
      }
    }
  }

  // "Google, Inc.": a company's legal form after a comma, which the parse
  // made an apposition (of the name or of what the name hangs from), heads
  // the name, whose compound parts hang from it; the comma stays with the
  // name (train: 10 of 11 such forms head the name).
  void company_suffixes() {
    static constexpr std::string_view forms[] = {"Inc.", "Inc", "Corp.", "Corp", "Ltd.", "Ltd", "L.P."};
    const int n = static_cast<int>(tokens_.size());
    for (int suffix = 3; suffix <= n; ++suffix) {
      const int name = suffix - 2;
      if (!one_of(tokens_[suffix - 1].form, forms) || tokens_[name].form != ",") continue;
      if (ud_head_[suffix] < 0 || ud_head_[name] < 0 || !starts_upper(tokens_[name - 1].form)) continue;
      if (ud_rel_[name] == "flat" || ancestor(suffix, name)) continue;
      const std::string& relation = ud_rel_[suffix];
      if (relation != "appos" && relation != "list" && relation != "conj") continue;
      ud_head_[suffix] = ud_head_[name];
      ud_rel_[suffix] = ud_rel_[name];
      for (int q = 1; q <= n; ++q) {
        if (q == suffix || q == name + 1 || ud_head_[q] != name) continue;
        if (q < name && ud_rel_[q] != "compound" && ud_rel_[q] != "punct" && ud_rel_[q] != "case" &&
            ud_rel_[q] != "det" && ud_rel_[q] != "cc")
          continue;
        ud_head_[q] = suffix;
      }
      ud_head_[name] = suffix;
      ud_rel_[name] = "compound";
      if (ud_head_[name + 1] >= 0) {
        ud_head_[name + 1] = name;
        ud_rel_[name + 1] = "punct";
      }
    }
  }

  // "of course" parsed as a prepositional phrase is the sentence adverb the
  // train treebank makes of it (all 20 times): "of" an advmod of the
  // phrase's head and "course" its fixed part; what hung from "course" (the
  // comma after it) goes to "of".
  void of_course() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      if (lower_form(p - 1) != "of" || lower_form(p) != "course") continue;
      const int course = p + 1;
      if (ud_rel_[p] != "case" || ud_head_[p] != course || ud_head_[course] < 0) continue;
      if (ud_rel_[course] != "obl" && ud_rel_[course] != "nmod") continue;
      head_expression_at(p, course);
      ud_rel_[p] = "advmod";
    }
  }

  // Makes `first` the head of a two-word expression in the place of
  // `second`: what hung from `second` hangs from `first`, which takes
  // `second`'s head and relation, and `second` becomes its fixed part.
  void head_expression_at(int first, int second) {
    const int n = static_cast<int>(tokens_.size());
    for (int q = 1; q <= n; ++q)
      if (q != first && ud_head_[q] == second) ud_head_[q] = first;
    ud_head_[first] = ud_head_[second];
    ud_rel_[first] = ud_rel_[second];
    ud_head_[second] = first;
    ud_rel_[second] = "fixed";
  }

  // "each other" is one pronoun headed by "each", "other" its fixed part
  // (train: 16 of 16); the parse makes "each" a determiner of "other".
  void each_other() {
    const int n = static_cast<int>(tokens_.size());
    for (int each = 1; each < n; ++each) {
      const int other = each + 1;
      if (lower_form(each - 1) != "each" || lower_form(other - 1) != "other") continue;
      if (ud_head_[each] != other || ud_head_[other] < 0) continue;
      head_expression_at(each, other);
    }
  }

  // "up to" read as one preposition (up, with "to" fixed): before a number
  // the treebank has it as one adverb of the number (up to 40 rockets: 5 of
  // 6 in train), else as two case markers of the noun (moved up to
  // Florida: 8 of 10 where neither is a particle or marker).
  void up_to() {
    const int n = static_cast<int>(tokens_.size());
    for (int up = 1; up + 2 <= n; ++up) {
      const int to = up + 1, next = up + 2;
      if (lower_form(up - 1) != "up" || lower_form(to - 1) != "to") continue;
      if (ud_rel_[up] != "case" || ud_head_[to] != up || ud_rel_[to] != "fixed" || ud_head_[up] <= 0) continue;
      if (starts_like_amount(tokens_[next - 1].form)) {
        // (under the number, when the number counts the noun it marked)
        if (ud_head_[next] == ud_head_[up]) ud_head_[up] = next;
        ud_rel_[up] = "advmod";
      } else {
        ud_head_[to] = ud_head_[up];
        ud_rel_[to] = "case";
      }
    }
  }

  // "more than", "less than" and "fewer than" before a number modify it as
  // one adverb, "than" the fixed part of the first word (more than 200:
  // train 22 of 23); the parse makes "than" the number's case marker.
  void more_than_a_number() {
    static constexpr std::string_view comparatives[] = {"more", "less", "fewer"};
    const int n = static_cast<int>(tokens_.size());
    for (int more = 1; more + 2 <= n; ++more) {
      const int than = more + 1, number = more + 2;
      if (!one_of(lower_form(more - 1), comparatives) || lower_form(than - 1) != "than") continue;
      if (!starts_like_amount(tokens_[number - 1].form)) continue;
      if (ud_rel_[more] != "advmod" || ud_rel_[than] != "case" || ud_head_[more] != ud_head_[than]) continue;
      ud_head_[than] = more;
      ud_rel_[than] = "fixed";
    }
  }

  // "at least" limits what comes after it, and the train treebank hangs
  // "least" (with "at" as its case) from that: from a number right after it
  // (at least 10 minutes: nmod of 10, 18 of 18 times), else from the phrase
  // that begins after it (at least a couple of days, at least I can be
  // sure: the head of the words after "least" that hangs from no word
  // before it); under a noun or number "least" is an nmod, else an obl.
  // The parse makes "least" the preposition's object under the
  // verb, or an adjective of the noun after it with "at" that noun's case.
  void at_least() {
    const int n = static_cast<int>(tokens_.size());
    for (int at = 1; at + 2 <= n; ++at) {
      const int least = at + 1, next = at + 2;
      if (lower_form(at - 1) != "at" || lower_form(least - 1) != "least") continue;
      if (ud_rel_[at] != "case" || ud_head_[least] < 0 || is_punctuation(tokens_[next - 1].form)) continue;
      if (ud_head_[at] != least && ud_head_[at] != ud_head_[least]) continue;
      const bool number = number_at(next);
      int target = next;
      while (!number && ud_head_[target] > least) target = ud_head_[target];
      if (target == least) continue;
      // (a phrase that hung from "least" takes its place, with what else
      // hung there: It was at least a good effort.)
      if (ancestor(least, target)) move_dependents(least, target);
      ud_head_[at] = least;
      ud_rel_[at] = "case";
      reattach(least, target, nominal(category_at(target)) ? "nmod" : "obl");
    }
  }

  // "5 - 10 minutes": the train treebank hangs the second number of a range
  // from the first (nmod), with the dash as its case (75 of 83 ranges of
  // two numbers joined by a dash). The parse makes both numbers of the noun
  // and the dash a mark of the first.
  void number_ranges() {
    const int n = static_cast<int>(tokens_.size());
    for (int first = 1; first + 2 <= n; ++first) {
      const int dash = first + 1, second = first + 2;
      const std::string& mark = tokens_[dash - 1].form;
      if (mark != "-" && mark != "\u2013") continue;
      if (ud_rel_[dash] != "punct" || ud_rel_[first] != "nummod" || ud_rel_[second] != "nummod") continue;
      if (ud_head_[first] != ud_head_[second] || !number_at(first) || !number_at(second)) continue;
      ud_head_[second] = first;
      ud_rel_[second] = "nmod";
      ud_head_[dash] = second;
      ud_rel_[dash] = "case";
      // (a dash as a case marker is a symbol to the treebank, 96 of 96)
      spelled_.resize(tokens_.size() + 1);
      spelled_[dash] = {mark, "SYM"};
    }
  }

  // "for 5 to 10 minutes": the train treebank writes a range of numbers
  // joined by "to" as the dashed one, the second number an nmod of the
  // first with "to" its case (17 of 21 such ranges), and the first number
  // of the noun. The parse reads "to 10 minutes" as a prepositional phrase
  // beside the first number's own: the noun keeps its place, the first
  // number becomes its nummod and gives it what hung from it (for).
  void ranges_with_to() {
    const int n = static_cast<int>(tokens_.size());
    for (int first = 1; first + 3 <= n; ++first) {
      const int to = first + 1, second = first + 2, noun = first + 3;
      if (lower_form(to - 1) != "to" || !number_at(first) || !number_at(second)) continue;
      if (ud_head_[to] != noun || ud_rel_[to] != "case" || ud_head_[second] != noun || ud_rel_[second] != "nummod")
        continue;
      if (ud_head_[first] < 0 || ud_head_[noun] < 0 || ancestor(first, noun) || ancestor(noun, first)) continue;
      move_dependents(first, noun);
      ud_head_[first] = noun;
      ud_rel_[first] = "nummod";
      ud_head_[second] = first;
      ud_rel_[second] = "nmod";
      ud_head_[to] = second;
    }
  }

  // "what you are looking for", "the house that I lived in": the train
  // treebank makes the stranded preposition the case marker of the
  // question or relative pronoun it governs (the pronoun an obl of the
  // verb, as the relation gives it). The parse leaves the preposition a
  // bare modifier of the verb after it.
  void stranded_prepositions() {
    static constexpr std::string_view pronouns[] = {"that", "what", "which", "who", "whom"};
    const int n = static_cast<int>(tokens_.size());
    std::vector<bool> has_dependent;  // made at the first candidate: most sentences have none
    for (int p = 1; p <= n; ++p) {
      const int verb = ud_head_[p];
      if ((ud_rel_[p] != "obl" && ud_rel_[p] != "obj") || verb <= p || !one_of(lower_form(p - 1), pronouns))
        continue;
      if (node_at_[p] < 0 || nodes_[node_at_[p]].relation != "obj") continue;
      if (has_dependent.empty()) has_dependent = positions_with_dependents();
      const int preposition = stranded_preposition_of(verb, has_dependent);
      if (preposition < 0) continue;
      ud_head_[preposition] = p;
      ud_rel_[preposition] = "case";
      ud_rel_[p] = "obl";
      has_dependent[p] = true;
    }
  }

  // For each position, whether some word hangs from it.
  std::vector<bool> positions_with_dependents() const {
    const int n = static_cast<int>(tokens_.size());
    std::vector<bool> has_dependent(n + 1, false);
    for (int q = 1; q <= n; ++q)
      if (ud_head_[q] > 0) has_dependent[ud_head_[q]] = true;
    return has_dependent;
  }

  // The last preposition hanging bare from the verb after it (as an obl or
  // advmod, with nothing below it), or -1.
  int stranded_preposition_of(int verb, const std::vector<bool>& has_dependent) const {
    const int n = static_cast<int>(tokens_.size());
    int found = -1;
    for (int q = verb + 1; q <= n; ++q) {
      if (ud_head_[q] != verb || has_dependent[q] || category_at(q) != "Prep") continue;
      if (ud_rel_[q] == "obl" || ud_rel_[q] == "advmod") found = q;
    }
    return found;
  }

  bool number_at(int p) const { return category_at(p) == "Num"; }

  // "else" after a place or manner adverb (somewhere else, where else, how
  // else) modifies that adverb, as the train treebank has it 14 times of 14.
  void else_after_place_adverbs() {
    static constexpr std::string_view adverbs[] = {"anyplace", "anywhere", "everywhere", "how",
                                                   "nowhere", "someplace", "somewhere", "where"};
    const int n = static_cast<int>(tokens_.size());
    for (int p = 2; p <= n; ++p) {
      if (lower_form(p - 1) != "else" || ud_rel_[p] != "advmod" || ud_head_[p - 1] < 0) continue;
      const std::string before = lower_form(p - 2);
      if (std::find(std::begin(adverbs), std::end(adverbs), before) == std::end(adverbs)) continue;
      if (std::find(ud_head_.begin() + 1, ud_head_.begin() + n + 1, p) != ud_head_.begin() + n + 1) continue;
      ud_head_[p] = p - 1;
    }
  }

  // A sentence whose main verb is "become" or "remain" and that ends with
  // the verb's predicate (It became clear. He remained chairman.): the
  // treebank hangs the closing marks from the predicate, not from the verb
  // (the train treebank: 31 such sentences against 7).
  void final_marks_after_become() {
    const int n = static_cast<int>(tokens_.size());
    const int root = first_root();
    if (root == 0 || node_at_[root] < 0 || nodes_[node_at_[root]].category != "V") return;
    const std::string& lemma = nodes_[node_at_[root]].root;
    if (lemma != "become" && lemma != "remain") return;
    int last = n;
    while (last > root && is_punctuation(tokens_[last - 1].form) && ud_head_[last] == root && ud_rel_[last] == "punct")
      --last;
    if (last == n) return;
    int predicate = 0;
    for (int p = root + 1; p <= last; ++p) {
      if (ud_head_[p] != root) continue;
      if (ud_rel_[p] == "xcomp" && predicate == 0) {
        const std::string_view category = category_at(p);
        if (category != "A" && category != "N") return;
        predicate = p;
      } else if (ud_rel_[p] != "punct") {
        return;
      }
    }
    if (predicate == 0) return;
    for (int p = last + 1; p <= n; ++p) ud_head_[p] = predicate;
  }

  // The second "as" of "as soon as possible" (as quickly as possible, as
  // close as possible) introduces the reduced clause of the comparison: it
  // marks the adjective after it, a subordinating conjunction, where the
  // parse left it that adjective's adverb (train: 11 of 11 such words).
  void second_as_of_a_comparison() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 3; p < n; ++p) {
      if (lower_form(p - 1) != "as" || lower_form(p - 3) != "as") continue;
      if (ud_head_[p] != p + 1 || ud_rel_[p] != "advmod") continue;
      const int degree = node_at_[p - 1], adjective = node_at_[p + 1];
      if (degree < 0 || adjective < 0 || nodes_[adjective].category != "A") continue;
      if (nodes_[degree].category != "A" && nodes_[degree].category != "Adv") continue;
      ud_rel_[p] = "mark";
      spelled_.resize(tokens_.size() + 1);
      spelled_[p] = {"as", "SCONJ"};
    }
  }

  // A preposition that the parse made an adverb of the -ing verb right after
  // it (How do you feel about taking it on?, before leaving) introduces that
  // verb's clause: a mark and a subordinating conjunction, as the train
  // treebank has all 16 such words.
  void prepositions_before_gerunds() {
    static constexpr std::string_view prepositions[] = {"about", "after",   "before", "in",
                                                        "over",  "through", "upon",   "without"};
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      if (ud_head_[p] != p + 1 || ud_rel_[p] != "advmod") continue;
      const std::string word = lower_form(p - 1);
      if (!one_of(word, prepositions)) continue;
      const int verb = node_at_[p + 1];
      if (verb < 0 || nodes_[verb].category != "V" || !lower(nodes_[verb].word).ends_with("ing")) continue;
      ud_rel_[p] = "mark";
      spelled_.resize(tokens_.size() + 1);
      spelled_[p] = {word, "SCONJ"};
    }
  }

  // "..., with some roads getting flooded": the treebank reads "with", a
  // noun and a gerund after it as a clause whose verb is the gerund, the
  // noun its subject and "with" its mark (train: 39 such gerunds against
  // 11 that modify the noun). The parse hangs the gerund from the noun;
  // here the clause takes the noun's place as the verb's adjunct. So does
  // a bare past participle that ends the phrase (sat with her legs
  // crossed., With the price caps gone, ...): train has three such
  // participles after an oblique noun of "with", all clauses, and none
  // modifying the noun; one with words of its own (a product used in ...)
  // rather modifies the noun.
  void absolutes_with_gerunds() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      if (lower_form(p - 1) != "with" || ud_rel_[p] != "case") continue;
      const int noun = ud_head_[p];
      if (noun <= p || noun > n || ud_rel_[noun] != "obl") continue;
      int verb = 0;
      for (int q = noun + 1; q <= n && verb == 0; ++q) {
        if (ud_head_[q] != noun || ud_rel_[q] != "acl") continue;
        const int node = node_at_[q];
        if (node < 0 || nodes_[node].category != "V") continue;
        if (lower(nodes_[node].word).ends_with("ing") || bare_participle_closing_phrase(q)) verb = q;
      }
      if (verb == 0) continue;
      for (int q = 1; q <= n; ++q)
        if (ud_head_[q] == noun && ud_rel_[q] == "punct" && (q < p || q > verb)) ud_head_[q] = verb;
      ud_head_[verb] = ud_head_[noun];
      ud_rel_[verb] = "advcl";
      ud_head_[noun] = verb;
      ud_rel_[noun] = "nsubj";
      ud_head_[p] = verb;
      ud_rel_[p] = "mark";
      spelled_.resize(tokens_.size() + 1);
      spelled_[p] = {"with", "SCONJ"};
    }
  }

  // "was born and raised in Toronto", "attacked or destroyed in many
  // areas": a phrase of place or time right after two verbs joined by a
  // lone conjunction belongs to both, and the treebank hangs it from the
  // first. The parse hangs it from the nearer second verb. On the train
  // split, of such phrases after "V and V" opened by these prepositions 14
  // hang from the first verb and 2 from the second; other prepositions
  // (talk with, went to, asked about) rather belong to the second verb.
  void places_and_times_of_joined_verbs() {
    static constexpr std::string_view shared[] = {"against", "by", "during", "in", "over", "since", "throughout", "within"};
    const int n = static_cast<int>(tokens_.size());
    for (int first = 1; first + 3 <= n; ++first) {
      const int conjunction = first + 1, second = first + 2, preposition = first + 3;
      if (!verb_at(first) || !verb_at(second)) continue;
      if (ud_rel_[second] != "conj" || ud_head_[second] != first) continue;
      if (ud_rel_[conjunction] != "cc" || ud_head_[conjunction] != second) continue;
      if (ud_rel_[preposition] != "case" || !one_of(lower_form(preposition - 1), shared)) continue;
      const int object = ud_head_[preposition];
      if (object <= preposition || object > n || ud_rel_[object] != "obl" || ud_head_[object] != second) continue;
      ud_head_[object] = first;
    }
  }

  // "There are also a few websites", "there was not a sound": an adverb
  // between existential "be" and the noun it introduces modifies "be",
  // which heads the clause; the parse hangs it from the noun (or from the
  // noun's adjective: there is even free coffee). On the train split 29
  // such adverbs hang from "be". Words of degree and amount stay where
  // they are (there are so many, only 15 minutes, about 300 wolves, far
  // too many), and so does any adverb right before a number or a word of
  // degree (not one, just so many).
  void adverbs_after_existential_be() {
    static constexpr std::string_view degree[] = {"about", "almost", "approximately", "around", "as", "far", "less", "more", "much",
                                                  "nearly", "only", "over", "pretty", "quite", "roughly", "so", "some", "to", "too",
                                                  "under", "up", "very", "well", "exactly", "many", "few"};
    const int n = static_cast<int>(tokens_.size());
    for (int be = 2; be < n; ++be) {
      if (lower_form(be - 2) != "there" || ud_rel_[be - 1] != "expl" || ud_head_[be - 1] != be) continue;
      if (node_at_[be] < 0 || nodes_[node_at_[be]].category != "VBE") continue;
      for (int adverb = be + 1; adverb < n && node_at_[adverb] >= 0 && nodes_[node_at_[adverb]].category == "Adv"; ++adverb) {
        const std::string& next = lower_form(adverb);
        if (one_of(lower_form(adverb - 1), degree) || one_of(next, degree) || starts_like_amount(next)) break;
        if (ud_rel_[adverb] != "advmod" || ud_head_[adverb] <= adverb) continue;
        ud_head_[adverb] = be;
      }
    }
  }

  // "we have always the same problem", "get rid forever of him": an adverb
  // of time, place or manner right after a verb, hung by the parse from
  // the noun or adjective after it, modifies the verb. On the train split
  // 29 such adverbs hang from the verb and none from the word after them.
  // Focusing adverbs (only, just, even, especially) and "not" are left
  // out: they rather modify the phrase they stand before.
  void adverbs_between_verb_and_object() {
    static constexpr std::string_view verb_adverbs[] = {
        "actually", "again",    "already",  "also",     "always",    "aside",       "away",     "back",
        "certainly", "currently", "definitely", "finally", "forever", "home",        "immediately", "later",
        "never",    "now",      "often",    "probably", "recently",  "sometimes",   "still",    "substantially",
        "today",    "together", "usually",  "here"};
    const int n = static_cast<int>(tokens_.size());
    for (int adverb = 2; adverb < n; ++adverb) {
      if (!verb_at(adverb - 1) || ud_rel_[adverb] != "advmod" || !one_of(lower_form(adverb - 1), verb_adverbs)) continue;
      const int head = ud_head_[adverb];
      if (head <= adverb || node_at_[adverb] < 0 || nodes_[node_at_[adverb]].category != "Adv") continue;
      const std::string_view category = category_at(head);
      if (category != "N" && category != "Num" && category != "A" && category != "Det") continue;
      ud_head_[adverb] = adverb - 1;
    }
  }

  // "later in the day", "anywhere in the world", "late for work": a
  // phrase right after an adverb of time or place narrows that adverb,
  // and the treebank hangs it from the adverb (obl). The parse hangs it
  // from the verb or noun before. On the train split, moving such phrases
  // opened by in, than, between, around or for puts 15 right and 3 wrong
  // (sometime in March, anywhere in 2002, where the phrase is the verb's).
  void phrases_after_adverbs_of_time_and_place() {
    static constexpr std::string_view adverbs[] = {"anywhere", "earlier", "early",    "elsewhere", "everywhere",
                                                   "late",     "later",   "nowhere",  "sometime",  "somewhere"};
    static constexpr std::string_view prepositions[] = {"around", "between", "for", "in", "than"};
    const int n = static_cast<int>(tokens_.size());
    for (int adverb = 1; adverb + 2 <= n; ++adverb) {
      const int preposition = adverb + 1;
      if (category_at(adverb) != "Adv" || !one_of(lower_form(adverb - 1), adverbs)) continue;
      if (ud_rel_[preposition] != "case" || !one_of(lower_form(preposition - 1), prepositions)) continue;
      const int object = ud_head_[preposition];
      if (object <= preposition || object > n || ud_head_[object] == adverb) continue;
      if (ud_rel_[object] != "obl" && ud_rel_[object] != "nmod") continue;
      if (ancestor(object, adverb)) continue;
      ud_head_[object] = adverb;
      ud_rel_[object] = "obl";
    }
  }

  // "not really", "not surprisingly, ...", "not yet": "not" that stands
  // outside a verb's group, right before an adverb of time, degree or
  // manner, negates that adverb (train: 8 of 8 that the parse hung
  // elsewhere). After a verb or auxiliary (do not really like) it stays
  // with the verb; before a focusing adverb (not only, not even) or one
  // of degree (not so, not very) it is left alone too.
  void not_before_an_adverb() {
    static constexpr std::string_view adverbs[] = {
        "always",  "anymore",     "completely", "currently", "entirely", "exactly", "immediately", "initially",
        "long",    "necessarily", "now",        "officially", "once",    "really",  "recently",    "surprisingly",
        "today",   "totally",     "twice",      "yet"};
    const int n = static_cast<int>(tokens_.size());
    for (int negation = 1; negation < n; ++negation) {
      const int adverb = negation + 1;
      if (lower_form(negation - 1) != "not" || ud_rel_[negation] != "advmod" || ud_head_[negation] == adverb) continue;
      if (category_at(adverb) != "Adv" || !one_of(lower_form(adverb - 1), adverbs)) continue;
      if (negation > 1) {
        const std::string_view before = category_at(negation - 1);
        if (before == "V" || before == "VB" || before == "VBE") continue;
      }
      if (ancestor(negation, adverb)) continue;
      ud_head_[negation] = adverb;
    }
  }

  bool verb_at(int position) const {
    const int node = node_at_[position];
    return node >= 0 && nodes_[node].category == "V";
  }

  // A verb with no dependents but punctuation, followed by a mark or the
  // end of the sentence.
  bool bare_participle_closing_phrase(int verb) const {
    const int n = static_cast<int>(tokens_.size());
    for (int q = 1; q <= n; ++q)
      if (ud_head_[q] == verb && ud_rel_[q] != "punct") return false;
    return verb == n || ud_rel_[verb + 1] == "punct";
  }

  // "along with the book": along is a second case marker of the noun
  // with's object, as the train treebank has it four times in five.
  void along_with() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      if (lower_form(p - 1) != "along" || lower_form(p) != "with") continue;
      if (ud_rel_[p] != "advmod" || ud_rel_[p + 1] != "case" || ud_head_[p] != ud_head_[p + 1]) continue;
      ud_rel_[p] = "case";
    }
  }

  // "$20,000", "about $500 million": the treebank heads an amount by its
  // currency sign, which takes the number's place; the number (the last of
  // "500 million") is its nummod, and a number before that one a compound.
  // Only a sign that the parse left out of the tree (punctuation) moves.
  void currency_signs() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      if (!currency_sign(tokens_[p - 1].form) || ud_rel_[p] != "punct" || node_at_[p] >= 0) continue;
      if (!std::isdigit(static_cast<unsigned char>(tokens_[p].form[0])) || ud_head_[p + 1] < 0) continue;
      int number = p + 1;
      while (ud_head_[number] > number && ud_head_[number] <= n && amount_word(tokens_[ud_head_[number] - 1].form) &&
             (ud_rel_[number] == "nummod" || ud_rel_[number] == "compound")) {
        ud_rel_[number] = "compound";
        number = ud_head_[number];
      }
      // What modified the amount's numbers from outside it ("about") goes
      // with the sign.
      for (int q = 1; q <= n; ++q)
        if (ud_head_[q] > p && ud_head_[q] <= number && (q < p || q > number)) ud_head_[q] = p;
      ud_head_[p] = ud_head_[number];
      // An amount before a noun ("$10 payments") is its compound.
      ud_rel_[p] = ud_rel_[number] == "nummod" ? "compound" : ud_rel_[number];
      ud_head_[number] = p;
      ud_rel_[number] = "nummod";
    }
  }

  static bool currency_sign(std::string_view form) {
    return form == "$" || form == "\xC2\xA3" || form == "\xE2\x82\xAC";
  }

  // Words that multiply the number before them (500 million, 3 bn).
  static bool amount_word(std::string_view form) {
    static constexpr std::array<std::string_view, 8> words = {"hundred", "thousand", "million", "billion",
                                                              "trillion", "k",        "m",       "bn"};
    const std::string low = lower(form);
    return std::find(words.begin(), words.end(), low) != words.end();
  }

  // "( 713 ) 853-3242": the area code in brackets heads the telephone
  // number, which is flat under it, and takes its place, as the treebank
  // writes every such number.
  void telephone_numbers() {
    const int n = static_cast<int>(tokens_.size());
    for (int open = 1; open + 3 <= n; ++open) {
      const int area = open + 1, close = open + 2, number = open + 3;
      if (tokens_[open - 1].form != "(" || tokens_[close - 1].form != ")") continue;
      const std::string& code = tokens_[area - 1].form;
      const std::string& local = tokens_[number - 1].form;
      if (code.size() != 3 || !digit_groups(code, '-', 0, 3) || local.size() != 8 || !digit_groups(local, '-', 1, 4))
        continue;
      if (ud_head_[area] < 0 || ud_head_[number] < 0 || ud_head_[open] < 0 || ud_head_[close] < 0) continue;
      if (ancestor(number, area)) move_dependents(number, area);
      reattach(number, area, "flat");
      for (int mark : {open, close}) {
        if (ancestor(mark, area)) continue;
        ud_head_[mark] = area;
        ud_rel_[mark] = "punct";
      }
    }
  }

  // A contact label right after a number (... 713-853-3242 Fax 713-646-3490,
  // Work: 832.676.3177 Pager: ...) opens the next line of a signature block:
  // the treebank hangs it from the block's root as a list item (train: 33
  // of 36 such labels), where the parse had made it an apposition or a
  // compound of the number or name before it.
  void contact_labels_after_numbers() {
    static constexpr std::string_view labels[] = {"fax", "cell", "mobile", "phone", "tel", "pager", "e-mail", "email"};
    const int root = first_root();
    const int n = static_cast<int>(tokens_.size());
    for (int p = root + 1; root > 0 && p <= n; ++p) {
      if (ud_head_[p] <= 0 || !one_of(lower_form(p - 1), labels) || !three_digits_in_a_row(tokens_[p - 2].form)) continue;
      ud_head_[p] = root;
      ud_rel_[p] = "list";
    }
  }

  // A question word or an adverb in -ly heading the sentence before a
  // colon (WHEN: Today at 5 pm; WHY: Today is his last day; Seriously: do
  // not waste your time) labels what follows: the treebank roots the
  // sentence at the label, makes what follows the colon its apposition (an
  // imperative its parataxis) and hangs the closing marks on the label
  // (train: the 11 such labels are all the root). The parser rather takes
  // the word as an adverb of the clause after it.
  void question_word_labels() {
    static constexpr std::string_view labels[] = {"when", "where", "why", "what"};
    const int n = static_cast<int>(tokens_.size());
    if (n < 3 || tokens_[1].form != ":") return;
    const std::string& label = lower_form(0);
    if (!one_of(label, labels) && !(label.size() > 4 && label.ends_with("ly"))) return;
    const int old_root = first_root();
    if (old_root <= 2 || ud_head_[1] != old_root) return;
    int last_word = n;
    while (last_word > old_root && is_punctuation(tokens_[last_word - 1].form)) --last_word;
    for (int q = last_word + 1; q <= n; ++q)
      if (ud_head_[q] == old_root) ud_head_[q] = 1;
    ud_head_[1] = 0;
    ud_rel_[1] = "root";
    ud_head_[old_root] = 1;
    ud_rel_[old_root] = imperative_at(old_root) ? "parataxis" : "appos";
  }

  // Whether the word is a verb without subject of its own (do not waste it).
  bool imperative_at(int p) const { return category_at(p) == "V" && !has_subject(p); }

  // The colon after a one-word label rooting the sentence (Pros: * Jill is
  // very nice ...; WHEN: Today at 5 pm) belongs to what the label
  // introduces, its first dependent after the colon (train: 80 of the 81
  // colons after such a label).
  void colons_after_labels() {
    const int n = static_cast<int>(tokens_.size());
    if (n < 3 || tokens_[1].form != ":" || ud_head_[1] != 0 || ud_head_[2] != 1) return;
    for (int q = 3; q <= n; ++q)
      if (ud_head_[q] == 1 && !is_punctuation(tokens_[q - 1].form)) {
        ud_head_[2] = q;
        return;
      }
  }

  // Whether the form holds three digits one after another (area codes, numbers).
  static bool three_digits_in_a_row(std::string_view form) {
    int run = 0;
    for (char c : form) {
      run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0;
      if (run == 3) return true;
    }
    return false;
  }

  // An e-mail address left over after a name, or set beside it as an
  // apposition (Ann Lee <ann@x.com>), is a list item of the name, as the
  // treebank writes signatures. A mail system's name for a person (Ken
  // Rice@ENRON: a host without a dot, right after a capitalised word) is
  // one word split at a blank: goeswith (train: 46 of 47).
  void addresses_after_names() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 2; p <= n; ++p) {
      const std::string& form = tokens_[p - 1].form;
      const size_t at = form.find('@');
      if (ud_head_[p] <= 0 || ud_head_[p] >= p || at == std::string::npos) continue;
      const std::string& before = tokens_[p - 2].form;
      const bool name_before = starts_upper(before) && std::all_of(before.begin(), before.end(), [](char c) {
                                 return std::isalpha(static_cast<unsigned char>(c));
                               });
      const bool mail_name = at > 0 && form.find('.', at) == std::string::npos && name_before;
      // After a field label and its colon (Email: ann@x.com) the address
      // renames the label: train has all 12 such addresses as appos.
      const bool after_label = tokens_[ud_head_[p]].form == ":";
      const std::string& r = ud_rel_[p];
      if (mail_name && (r == "dep" || r == "appos" || r == "flat" || r == "list"))
        ud_rel_[p] = "goeswith";
      else if (r == "dep" || r == "appos")
        ud_rel_[p] = after_label ? "appos" : "list";
    }
  }

  // The hyphen after the Arabic article that heads a name (al - Qaeda, Al -
  // Anbar) hangs from the article, not from the word after it: the train
  // treebank has it so 37 times to 13 where the article heads the name.
  void hyphens_after_the_arabic_article() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 2; p < n; ++p) {
      const int article = p - 1, next = p + 1;
      if (tokens_[p - 1].form != "-" || ud_rel_[p] != "punct" || ud_head_[p] != next) continue;
      if (lower_form(article - 1) != "al" || ud_head_[next] != article) continue;
      ud_head_[p] = article;
    }
  }

  // A contraction written without apostrophe (dont, im, ive, thats) is cut
  // in two as the treebank cuts it, but the parse read it as one word,
  // mostly a verb heading what follows (dont -> know). Both pieces go under
  // the word they belong to: the word the contraction hangs from when it
  // lies after it, else the contraction's first dependent after it, which
  // takes the contraction's place.
  void contractions_without_apostrophe() {
    const int n = static_cast<int>(tokens_.size());
    for (int a = 1; a < n; ++a) {
      const int b = a + 1;
      if (node_at_[a] < 0 || node_at_[b] >= 0 || tokens_[b - 1].space_before || ud_head_[a] < 0) continue;
      const std::string first = lower_form(a - 1), second = lower_form(b - 1);
      const bool negation = second == "nt" && is_clitic(first, second);
      const bool subject = (first == "i" && (second == "m" || second == "ve")) ||
                           ((first == "that" || first == "it") && second == "s");
      if (!negation && !subject) continue;
      int head = ud_head_[a] > b ? ud_head_[a] : -1;
      if (head < 0) {
        // A verb first (havent seen it), else any word.
        for (int q = b + 1; q <= n && head < 0; ++q)
          if (ud_head_[q] == a && category_at(q) == "V") head = q;
        for (int q = b + 1; q <= n && head < 0; ++q)
          if (ud_head_[q] == a && !is_punctuation(tokens_[q - 1].form)) head = q;
        if (head < 0) {
          if (negation) reattach(b, a, "advmod");
          if (negation) spell_pieces(a, b, negation);
          continue;
        }
        ud_head_[head] = ud_head_[a];
        ud_rel_[head] = ud_rel_[a];
      }
      for (int q = 1; q <= n; ++q)
        if (ud_head_[q] == a && q != head) ud_head_[q] = head;
      const bool verb = category_at(head) == "V";
      spell_pieces(a, b, negation);
      ud_head_[a] = head;
      ud_rel_[a] = negation ? "aux" : "nsubj";
      ud_head_[b] = head;
      // "ve" is "have", an auxiliary even before a predicate (ive been there).
      ud_rel_[b] = negation ? "advmod" : verb || second == "ve" ? "aux" : "cop";
    }
  }

  // "All" or "both" right before the verb of a clause that has no subject
  // (All were awesome, Both have left, Hope all is well), read as the
  // clause's adverb or a conjunction, is its subject (train: 17 of 22 such
  // words are subjects; with a subject of its own they are adverbs).
  void all_and_both_as_subjects() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      const std::string& word = lower_form(p - 1);
      if (word != "all" && word != "both") continue;
      if (ud_rel_[p] != "advmod" && ud_rel_[p] != "cc") continue;
      const std::string_view next = category_at(p + 1);
      if (next != "V" && next != "VB" && next != "VBE") continue;
      const int head = ud_head_[p];
      if (head <= p) continue;
      bool subject = false;
      for (int q = 1; q <= n && !subject; ++q) {
        const std::string& rel = ud_rel_[q];
        subject = ud_head_[q] == head && (rel.starts_with("nsubj") || rel.starts_with("csubj") || rel == "expl");
      }
      if (!subject) ud_rel_[p] = "nsubj";
    }
  }

  // Adjectives and adverbs a measure before them tells the size of (two
  // feet long, a year ago).
  static constexpr std::string_view measured_words[] = {"long",  "tall", "wide", "high",  "deep",
                                                        "thick", "old",  "away", "ago",   "late",
                                                        "early", "later", "earlier", "apart", "short"};

  // "a week" after "once" or "twice" or after a noun (twice a month, three
  // times a day, 20 dollars a week) tells how often or how much per unit of
  // time: it hangs from that word, as an unmarked oblique of the adverb or
  // an unmarked nominal modifier of the noun (train: 21 of 22).
  void rates_per_unit_of_time() {
    static constexpr std::string_view units[] = {"week", "month", "year", "day", "night", "hour", "minute"};
    static constexpr std::string_view adverbs[] = {"once", "twice", "thrice"};
    const int n = static_cast<int>(tokens_.size());
    for (int p = 3; p <= n; ++p) {
      const int article = p - 1, word = p - 2;
      if (!one_of(lower_form(p - 1), units) || ud_head_[article] != p) continue;
      if (lower_form(article - 1) != "a" && lower_form(article - 1) != "an") continue;
      const bool adverb = one_of(lower_form(word - 1), adverbs);
      if (!adverb && category_at(word) != "N") continue;
      if (ud_head_[p] == word || ancestor(p, word) || ud_head_[word] < 0) continue;
      // Not a measure of time before the word it measures (a year ago).
      if (p < n && one_of(lower_form(p), measured_words)) continue;
      reattach(p, word, adverb ? "obl:unmarked" : "nmod:unmarked");
    }
  }

  // A measure (a noun after its number) right before the adjective or
  // adverb it measures (4 feet long, two days earlier), read as the head
  // with that word as its adverb: the word heads, the measure is its
  // unmarked oblique (train: 77 of 85 such measures hang from the word).
  void measures_before_their_adjective() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 2; p < n; ++p) {
      const int word = p + 1;
      if (ud_head_[p - 1] != p || ud_rel_[p - 1] != "nummod" || ud_head_[word] != p || ud_rel_[word] != "advmod")
        continue;
      if (!one_of(lower_form(word - 1), measured_words)) continue;
      reattach(p, word, "obl:unmarked");
      // The measure keeps the words of its noun phrase; the clause's words
      // (its subject and copula, the final mark) go to the word it measures.
      static constexpr std::string_view phrase_inner[] = {"nummod", "det", "amod", "compound", "nmod", "case",
                                                          "acl", "nmod:poss", "flat", "appos"};
      for (int q = 1; q <= n; ++q)
        if (ud_head_[q] == p && q != p - 1 && !one_of(ud_rel_[q], phrase_inner)) ud_head_[q] = word;
    }
  }

  // A number written against its unit, cut in two by the tokens ("65k",
  // "375mm", "5pm"): the parse's node is on the number. A time of day hangs
  // from its number (train: 25 of 25 nmod:unmarked); a unit of measure heads
  // it, taking the number's place, and the number is its compound when the
  // unit is a thousand or a million (k, M: train 37 of 43), else its nummod.
  void numbers_written_with_their_unit() {
    static constexpr std::string_view times[] = {"am", "pm"};
    static constexpr std::string_view counts[] = {"k", "m", "mm"};
    const int n = static_cast<int>(tokens_.size());
    for (int a = 1; a < n; ++a) {
      const int b = a + 1;
      if (node_at_[a] < 0 || node_at_[b] >= 0 || tokens_[b - 1].space_before || ud_head_[a] < 0) continue;
      const std::string& number = tokens_[a - 1].form;
      if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::string& unit = tokens_[b - 1].form;
      if (one_of(lower_form(b - 1), times)) {
        ud_head_[b] = a;
        ud_rel_[b] = "nmod:unmarked";
        continue;
      }
      if (unit.empty() || !std::isalpha(static_cast<unsigned char>(unit[0]))) continue;
      const bool count = one_of(lower_form(b - 1), counts) && (unit != "m" && unit != "mm");
      ud_head_[b] = ud_head_[a];
      ud_rel_[b] = ud_rel_[a];
      // An adverb before the number stays on it (about 4cm).
      static constexpr std::string_view rough[] = {"about", "around", "approximately", "nearly", "almost",
                                                   "roughly", "over", "under"};
      for (int q = 1; q <= n; ++q) {
        if (ud_head_[q] != a) continue;
        if (q < a && (ud_rel_[q] == "advmod" || one_of(lower_form(q - 1), rough)))
          ud_rel_[q] = "advmod";
        else
          ud_head_[q] = b;
      }
      ud_head_[a] = b;
      ud_rel_[a] = count ? "compound" : "nummod";
    }
  }

  // Lemma and part of speech of the two pieces of such a contraction: an
  // auxiliary and "not", or a pronoun and a form of be or have.
  void spell_pieces(int a, int b, bool negation) {
    spelled_.resize(tokens_.size() + 1);
    const std::string first = lower_form(a - 1), second = lower_form(b - 1);
    if (negation) {
      static constexpr std::pair<std::string_view, std::string_view> lemmas[] = {
          {"ca", "can"}, {"wo", "will"}, {"does", "do"}, {"did", "do"}, {"is", "be"},   {"are", "be"},
          {"was", "be"}, {"were", "be"}, {"has", "have"}, {"had", "have"}};
      std::string lemma = first;
      for (const auto& [form, root] : lemmas)
        if (form == first) lemma = root;
      spelled_[a] = {lemma, "AUX"};
      spelled_[b] = {"not", "PART"};
      return;
    }
    spelled_[a] = {first == "i" ? "I" : first, "PRON"};
    spelled_[b] = {second == "ve" ? "have" : "be", "AUX"};
  }

  // Words still labelled dep (fragments joined to the largest piece, and
  // tokens the parse gave no node) get the relation the treebank most often
  // has for such a word: it is never dep there.
  void label_leftover_dependents() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p <= n; ++p) {
      if (ud_rel_[p] != "dep" || ud_head_[p] <= 0) continue;
      std::string relation = node_at_[p] >= 0 ? fragment_relation(p) : loose_word_relation(p);
      if (!relation.empty()) ud_rel_[p] = std::move(relation);
    }
  }

  // A noun that the parse read with its possessive mark as one word
  // (Korea’s) hangs from the noun after it as a compound; with the mark cut
  // off as its case, it is the possessor (train: 14 of 14 nmod:poss).
  void possessors_before_a_loose_mark() {
    static constexpr std::string_view marks[] = {"'s", "\xE2\x80\x99s", "\xE2\x80\x99"};
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      const int mark = p + 1;
      if (node_at_[mark] >= 0 || ud_head_[mark] != p || ud_rel_[mark] != "case") continue;
      if (!one_of(tokens_[mark - 1].form, marks)) continue;
      if ((ud_rel_[p] == "compound" || ud_rel_[p] == "nmod") && ud_head_[p] > mark) ud_rel_[p] = "nmod:poss";
    }
  }

  // A greeting or thanks opening the sentence right before the name of whom
  // it greets (Good morning Sara; Thanks Bud for your help), read as the
  // first noun of a compound: the greeting heads, the name is its vocative
  // and the name's other dependents go with the greeting (train: 9 of 11
  // nouns after an opening "Thanks" are its vocatives).
  void greetings_before_a_name() {
    static constexpr std::string_view times[] = {"morning", "afternoon", "evening", "day", "night"};
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      const int name = p + 1;
      if (ud_rel_[p] != "compound" || ud_head_[p] != name || category_at(name) != "N") continue;
      const std::string word = lower_form(p - 1);
      const bool thanks = p == 1 && word == "thanks";
      const bool greeting = p == 2 && one_of(word, times) && lower_form(0) == "good";
      if (!thanks && !greeting) continue;
      reattach(name, p, "vocative");
      move_dependents(name, p);
    }
  }

  // "Thanks" opening a sentence heads it (train: 48 of the 49 that are not
  // "thanks to"), where the parse made it the subject of what follows.
  // That is "much" (Thanks so much), a noun with its preposition (Thanks
  // again for the invitation) or a name (Thanks Josh!): "much" becomes
  // its adverb, the noun its nominal modifier and the name its vocative.
  // What the old head had before its own words and its punctuation go to
  // "Thanks"; so do the phrases after "much" (for your help). A noun with
  // "a" after a heading "Thanks" (a lot, a million) is its modifier, not
  // its apposition (train: 4 of 4).
  void thanks_opening_the_sentence() {
    const int n = static_cast<int>(tokens_.size());
    if (n < 2 || lower_form(0) != "thanks" || lower_form(1) == "to") return;
    const int old_root = first_root();
    if (old_root == 1) {
      if (n >= 3 && lower_form(1) == "a" && ud_head_[3] == 1 && ud_rel_[3] == "appos") ud_rel_[3] = "nmod";
      return;
    }
    if (old_root == 0 || ud_head_[1] != old_root) return;
    const std::string word = lower_form(old_root - 1);
    int case_word = 0;
    for (int q = 1; q < old_root && case_word == 0; ++q)
      if (ud_head_[q] == old_root && ud_rel_[q] == "case") case_word = q;
    const char* relation = nullptr;
    int keeps_from = old_root;  // the old head's own words start here
    if (word == "much") {
      relation = "advmod";
      for (int q = 2; q < old_root; ++q)
        if (ud_head_[q] == old_root && (lower_form(q - 1) == "so" || lower_form(q - 1) == "very"))
          keeps_from = std::min(keeps_from, q);
    } else if (case_word > 0 && category_at(old_root) == "N") {
      relation = "nmod";
      keeps_from = case_word;
    } else if (old_root == 2 && starts_upper(tokens_[1].form)) {
      relation = "vocative";
    }
    if (relation == nullptr) return;
    for (int q = 2; q <= n; ++q) {
      if (ud_head_[q] != old_root) continue;
      const bool after_much = q > old_root && word == "much";
      if (q < keeps_from || is_punctuation(tokens_[q - 1].form) || after_much) {
        ud_head_[q] = 1;
        if (after_much && ud_rel_[q] == "obl") ud_rel_[q] = "nmod";
      }
    }
    ud_head_[1] = 0;
    ud_rel_[1] = "root";
    ud_head_[old_root] = 1;
    ud_rel_[old_root] = relation;
  }

  // "to be honest" after what it qualifies comments on the whole clause:
  // an adverbial clause, not a complement (train: 4 of 4).
  void to_be_honest() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 3; p <= n; ++p)
      if (lower_form(p - 1) == "honest" && ud_rel_[p] == "xcomp" && lower_form(p - 3) == "to" &&
          lower_form(p - 2) == "be")
        ud_rel_[p] = "advcl";
  }

  // "The steps are as follows", "The copy was as requested": the treebank
  // makes the verb after "as" the predicate, with the form of "be" before it
  // as its copula and "as" its mark (train: 4 of 4 such verbs); the subject
  // of "follows" is an outer subject. The parse hangs "as" and the verb
  // from "be" as an adverbial clause; here the verb takes the copula's place
  // and its dependents. Where the parse already heads the clause by the
  // verb, with "be" as an auxiliary, only the labels change. Adverbs may
  // stand between "be" and "as" (was not as expected, is exactly as
  // described).
  void verb_after_as_after_be() {
    const int n = static_cast<int>(tokens_.size());
    for (int be = 1; be + 2 <= n; ++be) {
      int as = be + 1;
      while (as < n && category_at(as) == "Adv" && lower_form(as - 1) != "as") ++as;
      const int verb = as + 1;
      if (verb > n || lower_form(as - 1) != "as") continue;
      const int be_node = node_at_[be], verb_node = node_at_[verb];
      if (be_node < 0 || nodes_[be_node].root != "be") continue;
      if (verb_node < 0 || nodes_[verb_node].category != "V") continue;
      const std::string word = lower_form(verb - 1);
      const bool follows = word == "follows" || word == "follow";
      if (ud_head_[verb] == be && ud_rel_[verb] == "advcl") {
        move_dependents(be, verb);
        ud_head_[verb] = ud_head_[be];
        ud_rel_[verb] = ud_rel_[be];
        ud_head_[be] = verb;
        ud_rel_[be] = "cop";
      } else if (ud_head_[be] == verb && ud_rel_[be].starts_with("aux")) {
        ud_rel_[be] = "cop";
      } else {
        continue;
      }
      ud_head_[as] = verb;
      ud_rel_[as] = "mark";
      spelled_.resize(tokens_.size() + 1);
      spelled_[as] = {"as", "SCONJ"};
      for (int q = 1; q < be; ++q)
        if (ud_head_[q] == verb && ud_rel_[q].starts_with("nsubj")) ud_rel_[q] = follows ? "nsubj:outer" : "nsubj";
    }
  }

  // "All you have to do is add pepper", "What we did was call them": a
  // bare verb right after a form of be whose subject tells what is done is
  // the predicate, the form of be its copula, as the train treebank writes
  // all 8 such verbs. The parse reads the form of be as an auxiliary (a
  // passive one when the verb may be a participle, become).
  void bare_verb_after_what_is_done() {
    static constexpr std::string_view forms_of_do[] = {"do", "does", "did"};
    const int n = static_cast<int>(tokens_.size());
    int doing = 0;
    for (int be = 1; be < n; ++be) {
      if (one_of(lower_form(be - 1), forms_of_do) && category_at(be) == "V") doing = be;
      const int verb = be + 1;
      const int be_node = node_at_[be], verb_node = node_at_[verb];
      if (doing == 0 || be_node < 0 || nodes_[be_node].root != "be" || verb_node < 0) continue;
      if (nodes_[verb_node].category != "V" || lower_form(verb - 1) != lower(nodes_[verb_node].root_or_word())) continue;
      if (ud_head_[be] != verb || !ud_rel_[be].starts_with("aux")) continue;
      ud_rel_[be] = "cop";
      for (int q = 1; q <= n; ++q)
        if (ud_head_[q] == verb && ud_rel_[q] == "nsubj:pass") ud_rel_[q] = "nsubj";
    }
  }

  // A gerund right after the object of a verb of perceiving, finding,
  // keeping or getting (feel yourself floating, find a baby wearing it, get
  // the engine running), which the parse hung from the verb as an
  // adverbial clause, says what the object does: the train treebank has it
  // as the verb's open complement (26 of 27 after these verbs).
  void gerunds_after_objects_of_perception() {
    static constexpr std::string_view verbs[] = {"feel",    "find",    "get",    "imagine", "keep",  "leave",
                                                 "notice",  "picture", "want",   "hear",    "watch", "smell"};
    const int n = static_cast<int>(tokens_.size());
    for (int p = 3; p <= n; ++p) {
      const int verb = ud_head_[p];
      if (ud_rel_[p] != "advcl" || verb <= 0 || verb >= p || category_at(p) != "V" || !lower_form(p - 1).ends_with("ing"))
        continue;
      const int verb_node = node_at_[verb];
      if (verb_node < 0 || nodes_[verb_node].category != "V" || !one_of(lower(nodes_[verb_node].root_or_word()), verbs))
        continue;
      // (the word before the gerund ends the object's phrase)
      bool after_object = false;
      for (int object = verb + 1; object < p; ++object)
        if (ud_head_[object] == verb && ud_rel_[object] == "obj" && (object == p - 1 || ancestor(object, p - 1)))
          after_object = true;
      if (after_object) ud_rel_[p] = "xcomp";
    }
  }

  // "as if" and "as though" open a clause together: both words mark the
  // clause's verb, as the train treebank writes all 16 of them; the parse
  // makes "as" an adverb of the verb before it, or the mark of another.
  void as_if() {
    const int n = static_cast<int>(tokens_.size());
    for (int as = 1; as < n; ++as) {
      const std::string next = lower_form(as);
      if (lower_form(as - 1) != "as" || (next != "if" && next != "though")) continue;
      if (ud_rel_[as + 1] != "mark" || ud_head_[as + 1] <= 0) continue;
      ud_head_[as] = ud_head_[as + 1];
      ud_rel_[as] = "mark";
      spelled_.resize(tokens_.size() + 1);
      spelled_[as] = {"as", "SCONJ"};
    }
  }

  // "as with most plans", "as in 1991": "as" before another preposition is
  // a second case marker of that preposition's noun (train: 11 of 14, "as
  // to", "as of" and "as for" aside), where the parse left it an adverb.
  void as_before_a_preposition() {
    static constexpr std::string_view kept[] = {"to", "of", "for"};
    const int n = static_cast<int>(tokens_.size());
    for (int as = 1; as < n; ++as) {
      if (lower_form(as - 1) != "as" || ud_rel_[as] != "advmod") continue;
      if (one_of(lower_form(as), kept) || ud_rel_[as + 1] != "case" || ud_head_[as + 1] <= as + 1) continue;
      // (what hung from "as", a comma before it, goes with the noun)
      move_dependents(as, ud_head_[as + 1]);
      ud_head_[as] = ud_head_[as + 1];
      ud_rel_[as] = "case";
      spelled_.resize(tokens_.size() + 1);
      spelled_[as] = {"as", "ADP"};
    }
  }

  // A clause opened by "that" after the adjective it hangs from is the
  // adjective's complement (pleased that you are joining, positive that you
  // will love it), unless "so", "too" or "enough" measures the adjective or
  // the adjective is "such": then the clause tells a result (so dirty that
  // they needed a specialist), an adverbial clause. Train: of the clauses
  // opened by "that" after an adjective without those words 61 are
  // complements and 1 is adverbial.
  void that_clauses_of_adjectives() {
    static constexpr std::string_view measures[] = {"enough", "so", "such", "too"};
    const int n = static_cast<int>(tokens_.size());
    for (int p = 2; p <= n; ++p) {
      const int adjective = ud_head_[p];
      if (ud_rel_[p] != "advcl" || adjective <= 0 || adjective >= p || category_at(adjective) != "A") continue;
      if (one_of(lower_form(adjective - 1), measures)) continue;
      int mark = 0;
      for (int q = adjective + 1; q < p && mark == 0; ++q)
        if (ud_head_[q] == p && ud_rel_[q] == "mark") mark = q;
      if (mark == 0 || lower_form(mark - 1) != "that" || !opens_subtree(mark, p)) continue;
      bool measured = false;
      for (int q = 1; q <= n && !measured; ++q)
        measured = ud_head_[q] == adjective && one_of(lower_form(q - 1), measures);
      if (!measured) ud_rel_[p] = "ccomp";
    }
  }

  // "as far as I know", "as soon as possible": the clause that the second
  // "as" opens measures the adjective or adverb between the two, its advcl
  // (train: 73 of 74 such clauses hang from that word). Where the parse hung
  // the word inside the clause, the word takes the clause's place first.
  void clauses_of_as_much_as() {
    const int n = static_cast<int>(tokens_.size());
    for (int mark = 3; mark <= n; ++mark) {
      const int clause = ud_head_[mark];
      const int measured = mark - 1;
      if (ud_rel_[mark] != "mark" || clause <= mark || lower_form(mark - 1) != "as" || lower_form(mark - 3) != "as")
        continue;
      const std::string_view category = category_at(measured);
      if ((category != "A" && category != "Adv") || ud_head_[clause] == measured) continue;
      bool inside = false;
      for (int word = measured, steps = 0; word > 0 && steps <= n && !inside; ++steps, word = ud_head_[word])
        inside = word == clause;
      if (inside) {
        ud_head_[measured] = ud_head_[clause];
        ud_rel_[measured] = "advmod";
      }
      ud_head_[clause] = measured;
      ud_rel_[clause] = "advcl";
    }
  }

  // "species that would benefit", "I hope that answered it": "that" made
  // the complementiser of a later verb that has no subject is that verb's
  // subject (a relative or demonstrative pronoun). In the train treebank
  // every "that" before its verb, where the verb has no other subject, is
  // the subject (549 times), never its mark.
  void that_as_the_only_subject() {
    const int n = static_cast<int>(tokens_.size());
    for (int p = 1; p < n; ++p) {
      const int verb = ud_head_[p];
      if (lower_form(p - 1) != "that" || ud_rel_[p] != "mark" || verb <= p || verb > n || has_subject(verb)) continue;
      ud_rel_[p] = has_ud_dependent(verb, "aux:pass") ? "nsubj:pass" : "nsubj";
    }
  }

  // "45 million dollars", "two hundred members": a number right before an
  // amount word that the parse hung from the same noun (or from the amount
  // word) is a compound of the amount word, which counts the noun (train:
  // 121 of 125 such numbers hang from the amount word, 105 as compound).
  void numbers_before_amount_words() {
    static constexpr std::string_view counting[] = {"hundred", "thousand", "million", "billion", "trillion", "dozen"};
    const int n = static_cast<int>(tokens_.size());
    for (int p = 2; p <= n; ++p) {
      const int number = p - 1;
      if (!one_of(lower_form(p - 1), counting) || !number_at(number) || amount_word(tokens_[number - 1].form)) continue;
      if (ud_head_[number] != p && (ud_head_[number] != ud_head_[p] || ud_head_[p] <= p)) continue;
      if (ud_head_[number] != p && ud_rel_[number] != "nummod") continue;
      ud_head_[number] = p;
      ud_rel_[number] = "compound";
      if (ud_head_[p] > p && ud_rel_[p] == "compound") ud_rel_[p] = "nummod";
    }
  }

  // A clause with a subject of its own, set off by a comma and joined to an
  // earlier clause without a conjunction (I lived there two years, the first
  // was fine) is in parataxis with it: in the train treebank such clauses
  // are parataxis 305 times and conjuncts 18 times. A conjunct followed by
  // one that has the conjunction (X, Y and Z) stays a conjunct.
  // Without a subject of its own (Call me, let's talk), the clause is
  // parataxis too when it joins the main clause as that clause's only
  // conjunct and its verb is no participle in -ing or -ed: on train
  // sentences, of the conjuncts our parses give in that place 14 are
  // parataxis and 3 conjuncts; elsewhere, or with other conjuncts, most
  // are conjuncts.
  void clauses_after_a_comma_without_conjunction() {
    const int n = static_cast<int>(tokens_.size());
    std::vector<char> has_cc(static_cast<std::size_t>(n) + 1, 0);
    std::vector<char> has_cop(static_cast<std::size_t>(n) + 1, 0);
    for (int q = 1; q <= n; ++q) {
      const int head = ud_head_[q];
      if (head <= 0 || head > n) continue;
      if (ud_rel_[q] == "cc") has_cc[head] = 1;
      if (ud_rel_[q] == "cop") has_cop[head] = 1;
    }
    const std::vector<int> first_words = first_words_of_subtrees();
    std::vector<int> conjuncts(static_cast<std::size_t>(n) + 1, 0);
    for (int q = 1; q <= n; ++q)
      if (ud_rel_[q] == "conj" && ud_head_[q] > 0 && ud_head_[q] <= n) ++conjuncts[ud_head_[q]];
    auto loose_verb_phrase = [&](int p) {
      const int head = ud_head_[p];
      const std::string word = lower_form(p - 1);
      return ud_rel_[head] == "root" && conjuncts[head] == 1 && !word.ends_with("ing") && !word.ends_with("ed");
    };
    auto clause = [&](int p) {
      const std::string_view category = category_at(p);
      return category == "V" || category == "VBE" || has_cop[p];
    };
    for (int p = 2; p <= n; ++p) {
      const int head = ud_head_[p];
      if (ud_rel_[p] != "conj" || head <= 0 || head >= p || !clause(p) || !clause(head)) continue;
      if (has_cc[p] || (!has_subject(p) && !loose_verb_phrase(p))) continue;
      bool later_conjunction = false;
      for (int q = p + 1; q <= n && !later_conjunction; ++q)
        later_conjunction = ud_head_[q] == head && ud_rel_[q] == "conj" && has_cc[q];
      if (later_conjunction) continue;
      // The first word of the clause, its punctuation aside.
      const int first = std::min(p, first_words[p]);
      if (first < 2 || tokens_[first - 2].form != ",") continue;
      ud_rel_[p] = "parataxis";
    }
  }

  // "I was hungry so I had the fish": a clause of consequence opened by
  // "so" right before its subject ("so" its adverb, see so_of_consequence),
  // with no comma before "so", that the parse made an adverbial clause of
  // an earlier verb is in parataxis with that verb. Parsing the train
  // split, the conversion gives advcl in that place to 10 words the
  // treebank makes parataxis and to 3 it makes advcl. A clause of purpose
  // (so I can ..., "so" its mark) stays adverbial.
  void so_before_a_subject() {
    const int n = static_cast<int>(tokens_.size());
    for (int so = 2; so < n; ++so) {
      const int verb = ud_head_[so];
      if (lower_form(so - 1) != "so" || tokens_[so - 2].form == "," || verb <= so + 1 || verb > n) continue;
      if (ud_rel_[so] != "advmod" || ud_rel_[verb] != "advcl") continue;
      if (ud_head_[verb] <= 0 || ud_head_[verb] >= so) continue;
      if (ud_head_[so + 1] != verb || !ud_rel_[so + 1].starts_with("nsubj")) continue;
      ud_rel_[verb] = "parataxis";
    }
  }

  // For each word, the first word of its subtree that is not punctuation
  // (n + 1 where every word of it is). Words are taken in order, so the
  // first to reach a word from below is its subtree's first; the climb
  // stops at a word already reached, whose heads the earlier climb reached.
  std::vector<int> first_words_of_subtrees() const {
    const int n = static_cast<int>(tokens_.size());
    std::vector<int> first(static_cast<std::size_t>(n) + 1, n + 1);
    for (int q = 1; q <= n; ++q) {
      if (ud_rel_[q] == "punct") continue;
      for (int up = q; up > 0 && up <= n && first[up] > n; up = ud_head_[up]) first[up] = q;
    }
    return first;
  }

  // "at 9 am (Houston time)": the bracketed time of a place modifies the
  // time before the brackets (train: 4 of 4), where the parse made it an
  // apposition of something else or a modifier of the verb.
  void time_zones_in_brackets() {
    const int n = static_cast<int>(tokens_.size());
    for (int open = 2; open + 2 <= n; ++open) {
      if (tokens_[open - 1].form != "(") continue;
      int time = open - 1;
      if (half_of_day(tokens_[time - 1].form) && time > 1 && hour_or_time(tokens_[time - 2].form)) --time;
      if (!hour_or_time(tokens_[time - 1].form)) continue;
      int close = open + 2;
      while (close <= n && close <= open + 4 && tokens_[close - 1].form != ")") ++close;
      if (close > n || tokens_[close - 1].form != ")") continue;
      const int zone = close - 1;
      if (lower_form(zone - 1) != "time" || ud_head_[zone] <= 0) continue;
      if (ud_head_[zone] > open && ud_head_[zone] < close) continue;
      reattach(zone, time, "nmod");
    }
  }

  // A token without node, by its word and its side of the head.
  std::string loose_word_relation(int p) {
    static constexpr std::string_view negations[] = {"not", "n't", "n\xE2\x80\x99t", "nt"};
    static constexpr std::string_view clitics_s[] = {"'s", "\xE2\x80\x99s"};
    static constexpr std::string_view subordinators[] = {"if", "that", "whether", "because", "as", "na", "ta"};
    static constexpr std::string_view conjunctions[] = {"and", "or", "but", "nor", "&"};
    const std::string word = lower_form(p - 1);
    const bool before = p < ud_head_[p];
    auto among = [&](const auto& list) { return std::find(std::begin(list), std::end(list), word) != std::end(list); };
    if (among(negations)) {
      // "not" of "cannot" hangs from the verb that "can" belongs to.
      const int head = ud_head_[p];
      if ((ud_rel_[head] == "aux" || ud_rel_[head] == "cop") && ud_head_[head] > 0) ud_head_[p] = ud_head_[head];
      return "advmod";
    }
    if (among(clitics_s)) return before ? "cop" : "case";
    // The second piece of "its", "thats", "im", "ive" left where the first
    // piece's parse gave it no verb to go under.
    if (before && (word == "s" || word == "m")) return "cop";
    if (before && word == "ve") return "aux";
    if (before && among(subordinators)) return "mark";
    if (before && among(conjunctions)) return "cc";
    return "";
  }

  // A fragment joined to the largest piece, by its category and side.
  std::string fragment_relation(int p) const {
    const PlainNode& node = nodes_[node_at_[p]];
    std::string_view category = node.category;
    const bool before = p < ud_head_[p];
    if (node.relation == "pcomp") return "obl";
    // (a noun after a greeting is whom it greets: Hi all)
    if (category == "N" && !before && category_at(ud_head_[p]) == "Intj") return "vocative";
    if (category == "N") return before ? "nsubj" : "conj";
    if (category == "Adv") return "advmod";
    if (category == "Intj") return "discourse";
    if (category == "Num") return before ? "discourse" : "obj";
    if (category == "VB" && before) return "aux";
    if (category == "A") return before ? "advcl" : "conj";
    if (category == "V" || category == "VBE") return before ? "advcl" : "conj";
    if (category == "Conn") return "cc";
    if (category == "Det") return "det";
    if (category == "Part" && !before) return "punct";
    return "";
  }

  // The dependents of `from` hang from `to` instead, except the one above `to`.
  void move_dependents(int from, int to) {
    const int n = static_cast<int>(tokens_.size());
    for (int q = 1; q <= n; ++q)
      if (ud_head_[q] == from && q != to && !ancestor(q, to)) ud_head_[q] = to;
  }

  bool ancestor(int above, int p) const {
    const int n = static_cast<int>(tokens_.size());
    for (int at = ud_head_[p], steps = 0; at > 0 && steps <= n; at = ud_head_[at], ++steps)
      if (at == above) return true;
    return false;
  }

  // Puts child under head; when head hung below child, head first takes
  // child's place so the tree keeps one root and no cycle.
  void reattach(int child, int head, const char* relation) {
    if (ud_head_[child] < 0 || ud_head_[head] < 0) return;
    if (ancestor(child, head)) {
      ud_head_[head] = ud_head_[child];
      ud_rel_[head] = ud_rel_[child];
    }
    ud_head_[child] = head;
    ud_rel_[child] = relation;
  }

  // The positions some word hangs from as expletive.
  std::vector<bool> expletive_heads() const {
    std::vector<bool> heads(tokens_.size() + 1, false);
    for (size_t q = 1; q < ud_head_.size() && q < ud_rel_.size(); ++q)
      if (ud_rel_[q] == "expl" && ud_head_[q] > 0 && static_cast<size_t>(ud_head_[q]) < heads.size())
        heads[ud_head_[q]] = true;
    return heads;
  }

  // Capitals decide proper nouns, past the first word: AM and PM and file
  // names (CrudeStocks.pdf) are common nouns, and a capitalised first word
  // is a name when the lexicon read it as one (its root keeps the capital:
  // Google, Bush) or when a capitalised noun follows it (Susan Fisher wrote).
  //
  // In a title (most of the sentence's words capitalised), a capitalised
  // noun the lexicon reads as a common noun (its root is in lower case) is a
  // common noun unless it is part of a name (flat or compound): so the train
  // treebank tags such words about four times in five.
  std::string proper_or_common(int p, const std::string& upos, bool title_case) const {
    const std::string& form = tokens_[p - 1].form;
    if (upos == "PROPN" && (half_of_day(form) || file_name(form))) return "NOUN";
    if (upos == "PROPN" && title_case && p > 1 && common_noun_root(p) && ud_rel_[p] != "flat" &&
        ud_rel_[p] != "compound")
      return "NOUN";
    if (upos == "NOUN" && (web_address(form) || name_particle(form))) return "PROPN";
    if (upos != "NOUN" || p != 1 || !starts_upper(form)) return upos;
    if (capitalised_root(p) && !is_personal_pronoun(lower(form))) return "PROPN";
    if (static_cast<int>(tokens_.size()) < 2) return upos;
    int next = node_at_[2];
    bool name_follows = next >= 0 && nominal(nodes_[next].category) && starts_upper(tokens_[1].form);
    return name_follows ? "PROPN" : upos;
  }

  // The lexicon's root of the word at p is one word in lower case.
  bool common_noun_root(int p) const {
    if (node_at_[p] < 0 || nodes_[node_at_[p]].root_case_unknown) return false;
    const std::string& root = nodes_[node_at_[p]].root_or_word();
    return starts_lower(root) && root.find(' ') == std::string::npos;
  }

  // The lexicon's root of the word at p keeps a capital: it read the word
  // as a name.
  bool capitalised_root(int p) const {
    return node_at_[p] >= 0 && !nodes_[node_at_[p]].root_case_unknown && starts_upper(nodes_[node_at_[p]].root_or_word());
  }

  // More than half of the words (tokens opening with a letter) are
  // capitalised: a heading or a title.
  bool title_case() const {
    int words = 0, capitals = 0;
    for (const PlainToken& token : tokens_) {
      if (token.form.empty() || !std::isalpha(static_cast<unsigned char>(token.form[0]))) continue;
      ++words;
      if (starts_upper(token.form)) ++capitals;
    }
    return 2 * capitals > words;
  }

  UdSentence build() const {
    UdSentence sentence;
    if (!tree_.sent_id.empty()) sentence.comments.push_back("# sent_id = " + tree_.sent_id);
    std::string text = tree_.text;
    if (text.empty())
      for (size_t t = 0; t < tokens_.size(); ++t)
        text.append(t > 0 && tokens_[t].space_before ? " " : "").append(tokens_[t].form);
    sentence.comments.push_back("# text = " + text);
    const int n = static_cast<int>(tokens_.size());
    sentence.words.reserve(tokens_.size());
    const std::vector<bool> expletive_head = expletive_heads();
    const bool title = title_case();
    std::vector<bool> in_fixed(n + 1, false);
    for (int p = 1; p <= n; ++p)
      if (ud_rel_[p] == "fixed" && ud_head_[p] > 0) in_fixed[p] = in_fixed[ud_head_[p]] = true;
    for (int p = 1; p <= n; ++p) {
      // Made in place: a word holds nine texts, which a move would copy.
      UdWord& word = sentence.words.emplace_back();
      const std::string& low = lower_form(p - 1);
      word.id = p;
      word.form = tokens_[p - 1].form;
      int node = node_at_[p];
      const PlainNode* plain = node >= 0 ? &nodes_[node] : nullptr;
      word.lemma =
          plain && !plain->root.empty() && plain->root.find(' ') == std::string::npos ? plain->root : word.form;
      word.upos = upos_from_category(plain ? std::string_view(plain->category) : std::string_view(), word.form, p);
      if (word.upos == "X" && (!plain || plain->category.empty())) word.upos = loose_word_upos(word.form);
      if (node >= 0 && progressive_[node]) word.upos = "VERB";
      // The "be" of "there is" is the verb of its clause, not a copula.
      if (word.upos == "AUX" && expletive_head[p]) word.upos = "VERB";
      word.upos = proper_or_common(p, word.upos, title);
      // A compass point the relations made an adverb (west of Baghdad) is one.
      if (ud_rel_[p] == "advmod" && plain && plain->category == "N" && compass_point(node)) word.upos = "ADV";
      if (static_cast<size_t>(p) < spelled_.size() && !spelled_[p].second.empty())
        std::tie(word.lemma, word.upos) = spelled_[p];
      word.head = std::max(ud_head_[p], 0);
      word.deprel = ud_rel_[p].empty() ? "dep" : ud_rel_[p];
      if (word.deprel == "root" && word.head != 0) word.deprel = "dep";
      // "when", "where" and "whenever" opening a clause stay adverbs of its
      // verb: the train treebank never has them as marks (when: 378 advmod).
      // (and so does "so" made the adverb of a clause of consequence)
      if (word.deprel == "advmod" && word.upos == "SCONJ" && low == "so") word.upos = "ADV";
      if (word.deprel == "mark" && wh_adverb_of_clause(word.form)) {
        word.deprel = "advmod";
        word.upos = "ADV";
      }
      // A preposition that introduces a clause is a subordinating conjunction.
      if ((word.upos == "ADP" || word.upos == "PRON") && word.deprel == "mark") word.upos = "SCONJ";
      // An adverb the conversion made a case marker (along with) is an adposition.
      if (word.upos == "ADV" && word.deprel == "case") word.upos = "ADP";
      // A preposition without object that modifies as an adverb (log in,
      // come on) is an adverb (train: 81 of 133 such words).
      if (word.upos == "ADP" && word.deprel == "advmod") word.upos = "ADV";
      // A verb particle is an adposition (train: all 749 of them).
      if (word.deprel == "compound:prt") word.upos = "ADP";
      // A determiner of a noun is DET whatever the word's reading (such a
      // mess, quite a bit, which way; train: 15,899 of 15,902 det and det:predet), and a
      // subject or object read as a complementiser is a relative pronoun
      // (the plan that works; train has no SCONJ subject or object).
      if ((word.deprel == "det" || word.deprel == "det:predet") &&
          (word.upos == "PRON" || word.upos == "ADJ" || word.upos == "ADV"))
        word.upos = "DET";
      if (word.upos == "SCONJ" && (word.deprel.starts_with("nsubj") || word.deprel == "obj")) word.upos = "PRON";
      // "you" or "there" as a determiner is "your" or "their" misspelt (you
      // account, there car): a possessive pronoun, as train writes all 26.
      const bool misspelt_possessive = word.deprel == "det" && (low == "you" || low == "there");
      if (misspelt_possessive) {
        word.upos = "PRON";
        word.deprel = "nmod:poss";
        word.lemma = low == "you" ? "your" : "their";
      }
      // "both", "either", "neither", "yet", "nor" and "plus" as a
      // conjunction are CCONJ (train: all 129 of them), and "a little"
      // measuring a verb is an adjective (train: all 30 obl).
      static constexpr std::string_view conjunctions[] = {"both", "either", "neither", "nor", "yet", "plus"};
      if (word.deprel.starts_with("cc") && one_of(low, conjunctions)) word.upos = "CCONJ";
      if (word.deprel.starts_with("obl") && low == "little") word.upos = "ADJ";
      // "vice" (or "visa") of "versa" is an adverb (train: 2 of 2).
      if (word.deprel == "advmod" && (low == "vice" || low == "visa")) word.upos = "ADV";
      if (word.deprel == "obl") word.deprel = oblique_subtype(p, word.upos);
      // A modal standing for its elided verb (I think I can.) is still an
      // auxiliary: train has no modal as VERB.
      static constexpr std::string_view modals[] = {"can",  "could", "may",    "might", "must",
                                                    "shall", "should", "will", "would"};
      if (word.upos == "VERB" && one_of(low, modals)) word.upos = "AUX";
      // "one" standing for a noun phrase without determiner or adjective
      // (one of them, I got one) is a number (train: 175 NUM, 23 PRON, 4
      // NOUN); with one (the one, a good one) it is the noun.
      if (word.upos == "NOUN" && low == "one" && !has_ud_dependent(p, "det") && !has_ud_dependent(p, "amod"))
        word.upos = "NUM";
      if (in_fixed[p]) word.upos = fixed_word_upos(word.form, word.upos);
      if (word.upos == "PROPN") word.lemma = name_lemma(word.form, word.lemma);
      if (const std::string_view lemma = train_lemma(low, word.upos); !lemma.empty() && !misspelt_possessive)
        word.lemma = lemma;
      if (low == "her" && word.upos == "PRON") word.lemma = word.deprel == "nmod:poss" ? "her" : "she";
      std::string misc;
      bool no_space_after = p < n && !tokens_[p].space_before;
      bool clitic_next = p < n && no_space_after && is_clitic(tokens_[p - 1].form, tokens_[p].form);
      bool clitic_here = p > 1 && !tokens_[p - 1].space_before && is_clitic(tokens_[p - 2].form, word.form);
      if (clitic_next && !clitic_here) {
        UdMultiword token{p, p + 1, tokens_[p - 1].form + tokens_[p].form, ""};
        if (p + 1 < n && !tokens_[p + 1].space_before) token.misc = "SpaceAfter=No";
        sentence.multiwords.push_back(token);
      } else if (no_space_after && !clitic_here) {
        misc = "SpaceAfter=No";
      }
      if (options_.scheme_in_misc && plain) {
        auto add = [&](std::string_view key, const std::string& value) {
          misc.append(misc.empty() ? "" : "|").append(key).append(value);
        };
        if (!plain->relation.empty()) add("Rel=", plain->relation);
        if (!plain->category.empty()) add("Cat=", plain->category);
      }
      word.misc = misc.empty() ? "_" : misc;
    }
    return sentence;
  }

  const PlainTree& tree_;
  const SchemeToUdOptions& options_;
  TreeEdit edit_;
  std::vector<PlainNode> nodes_;
  std::vector<std::string> relations_;  // UD relation each node will carry
  std::vector<char> alive_;
  std::vector<bool> progressive_;  // -ing nouns that are progressive verbs (progressive_noun)
  std::vector<PlainToken> tokens_;
  std::vector<std::string> lowered_;  // tokens_' forms in lower case
  std::vector<int> node_at_;
  std::vector<int> ud_head_;
  std::vector<std::string> ud_rel_;
  std::vector<std::pair<std::string, std::string>> spelled_;  // lemma and UPOS set by the token's own rule
};

}  // namespace

UdSentence scheme_to_ud(const PlainTree& tree, const SchemeToUdOptions& options) {
  return SchemeToUd(tree, options).convert();
}

UdSentence scheme_to_ud(PlainTree&& tree, const SchemeToUdOptions& options) {
  return SchemeToUd(std::move(tree), options).convert();
}

}  // namespace velmo::ud
