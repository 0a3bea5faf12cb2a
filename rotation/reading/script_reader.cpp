/*
 * Follows a rotation script's chain of variables the way the server would run it, without running
 * anything, and turns what it finds into a cycle's entries and style, or a campaign's short name.
 * ReadScriptText first collects every set in the file, and takes the last "vstr NAME" as the
 * start. It then hands those variables to Chain, which walks one step at a time and records the
 * rounds, campaigns and variables each step sets. Each step adds one round: a map starts a new
 * entry, and map_restart adds a round to the entry before it. The walk ends when nextmap leads
 * back to the first step, and CycleReading then matches the entries' shape to a style. Anything
 * that stops the walk is thrown as Stop and becomes a refusal with its line.
 */
#include "rotation/reading/script_reader.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "rotation/reading/console_text.h"

namespace zindle {
namespace {

// A variable's value is the words after its name, joined again.
struct Variable {
    std::string value;
    size_t line = 0;  // where it was set
};

// One round the chain plays: a map loaded, or the map before played again.
struct Round {
    std::string map;
    bool restart = false;
    std::string gameType;
    size_t line = 0;
};

// Reading stops: why, and where.
struct Stop {
    std::string reason;
    size_t line;
};

// A vstr nested deeper than this below the step's own text throws Stop.
constexpr unsigned kMaxNesting = 64;

// The caller lowercases the command first; all four set commands are treated alike.
bool IsSet(const std::string& command) {
    return command == "set" || command == "seta" || command == "sets" || command == "setu";
}

// The chain as the server would go through it, one step (one round) at a
// time; only "set", "vstr", "map", "map_restart" and "campaign" are looked
// at, nothing is run.
class Chain {
public:
    // Chain owns its variables, so what one step sets is what later steps see.
    Chain(std::unordered_map<std::string, Variable> variables, size_t budget)
        : variables_(std::move(variables)), budget_(budget) {}

    // Goes through one step's text; line: where that text was set.
    void Step(std::string_view text, size_t line) {
        // Only the per-step results are cleared; the variables and executed_ carry over, so the
        // budget covers the whole walk.
        rounds_.clear();
        campaigns_.clear();
        setNext_.clear();
        Run(text, line, 0);
    }

    const std::vector<Round>& Rounds() const { return rounds_; }
    const std::vector<std::string>& Campaigns() const { return campaigns_; }
    // True only if the latest Step set this (lowercase) name.
    bool StepSet(const std::string& name) const { return setNext_.count(name) > 0; }
    const Variable* Find(const std::string& name) const {
        auto v = variables_.find(name);
        return v == variables_.end() ? nullptr : &v->second;
    }
    std::string Value(const std::string& name) const {
        const Variable* v = Find(name);
        return v ? v->value : std::string();
    }

private:
    void Run(std::string_view text, size_t line, unsigned depth) {
        if (depth > kMaxNesting)
            throw Stop{"the chain runs variables inside each other without end and never reaches a map", line};
        // Counted in bytes gone through: a value is at most one console line,
        // so a chain that runs short values over and over still ends soon.
        executed_ += text.size() + 1;
        if (executed_ > budget_)
            throw Stop{"the chain runs more commands than the script could hold without looping", line};
        for (const ConsoleCommand& command : SplitCommands(text)) {
            std::vector<std::string> words = CommandWords(command.text);
            if (words.empty()) continue;
            const std::string name = LowerAscii(words[0]);
            if (IsSet(name) && words.size() >= 3) {
                std::string variable = LowerAscii(words[1]);
                // The recorded line is the line the running text came from, not the set command's
                // own line; lineOf later uses it to tell steps apart.
                variables_[variable] = {JoinWords(words, 2), line};
                setNext_[variable] = true;
            } else if (name == "vstr" && words.size() >= 2) {
                const Variable* v = Find(LowerAscii(words[1]));
                if (!v)
                    throw Stop{
                        "the chain runs \"" + words[1] + "\", which this script does not set (it leaves the file)",
                        line};
                Variable copy = *v;  // the text may set itself anew as it runs
                // The nested text runs with its variable's line, so a Stop inside it names where
                // that variable was set.
                Run(copy.value, copy.line, depth + 1);
            } else if (name == "map" || name == "devmap") {
                if (words.size() < 2) throw Stop{"\"" + words[0] + "\" names no map", line};
                // The game type is read when the map runs: "set g_gametype 3 ; map x" gives "3",
                // while the reverse order gives the earlier value.
                rounds_.push_back({words[1], false, Value("g_gametype"), line});
            } else if (name == "map_restart") {
                // A restart names no map; ReadScriptText counts it as another round of the
                // previous entry.
                rounds_.push_back({"", true, Value("g_gametype"), line});
            } else if (name == "campaign" && words.size() >= 2) {
                // Campaign names are kept as written, not lowercased.
                campaigns_.push_back(words[1]);
            } else if (name == "exec") {
                throw Stop{"the chain runs another script (\"" + JoinWords(words, 1) + "\"), so it leaves the file",
                           line};
            }
        }
    }

    std::unordered_map<std::string, Variable> variables_;
    size_t budget_;
    size_t executed_ = 0;
    std::vector<Round> rounds_;
    std::vector<std::string> campaigns_;
    std::unordered_map<std::string, bool> setNext_;
};

// What a step's text runs, for telling steps apart: "vstr name" alike
// whatever the name's case.
std::string StepKey(const std::string& text) {
    std::vector<ConsoleCommand> commands = SplitCommands(text);
    if (commands.size() == 1) {
        std::vector<std::string> words = CommandWords(commands[0].text);
        if (words.size() == 2 && LowerAscii(words[0]) == "vstr") return "vstr " + LowerAscii(words[1]);
    }
    return text;
}

// Only leading digits count, so an unset or non-numeric game type reads as 0, matching neither 2
// nor 3.
long GameTypeNumber(const std::string& value) { return std::strtol(value.c_str(), nullptr, 10); }

// One entry of the rotation: a map and the rounds it plays.
struct Entry {
    std::string map;
    // One for the map, plus one for each map_restart step after it.
    unsigned rounds = 1;
    std::string gameType;
    size_t line = 0;
};

// read stays false, which marks the reading as a refusal.
ScriptReading Refused(std::string reason, size_t line) {
    ScriptReading reading;
    reading.refusal = std::move(reason);
    reading.line = line;
    return reading;
}

std::string RoundsText(unsigned n) { return n == 1 ? "one round" : std::to_string(n) + " rounds"; }

// The style the entries' shape matches, or the refusal.
ScriptReading CycleReading(const std::vector<Entry>& entries) {
    ScriptReading reading;
    reading.read = true;
    for (const Entry& e : entries) reading.maps.push_back(e.map);
    auto all = [&](auto&& test) { return std::all_of(entries.begin(), entries.end(), test); };
    // With one round per map, any game type is read as Objective Cycle, and each distinct game
    // type other than 2 gets one note: entries in "3", "3" and "" give two notes.
    if (all([](const Entry& e) { return e.rounds == 1; })) {
        reading.style = RotationStyle::ObjectiveCycle;
        std::vector<std::string> others;
        for (const Entry& e : entries)
            if (GameTypeNumber(e.gameType) != 2 && std::find(others.begin(), others.end(), e.gameType) == others.end())
                others.push_back(e.gameType);
        for (const std::string& g : others)
            reading.notes.push_back((g.empty() ? std::string("Some maps play without a game type set")
                                               : "The script plays game type " + g) +
                                    "; it was read as Objective Cycle, which plays game type 2.");
        return reading;
    }
    // entries is never empty here, because the first step must add an entry before the walk can
    // end.
    const unsigned rounds = entries.front().rounds;
    // For example, four rounds per map, all in game type 3, gives ABBA; three rounds per map is
    // refused.
    if ((rounds == 2 || rounds == 4) &&
        all([&](const Entry& e) { return e.rounds == rounds && GameTypeNumber(e.gameType) == 3; })) {
        reading.style = rounds == 2 ? RotationStyle::AbStopwatch : RotationStyle::AbbaStopwatch;
        return reading;
    }
    // The first entry that breaks the shape of the first one.
    auto odd = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.rounds != rounds || GameTypeNumber(e.gameType) != 3 || (rounds != 2 && rounds != 4);
    });
    const Entry& e = odd == entries.end() ? entries.front() : *odd;
    return Refused("not a rotation zindle can read: " + e.map + " plays " + RoundsText(e.rounds) + " in game type " +
                       (e.gameType.empty() ? "(none set)" : e.gameType) +
                       "; zindle reads one round a map, or two or four rounds a map in game type 3 (stopwatch) "
                       "throughout",
                   e.line);
}

}  // namespace

ScriptReading ReadScriptText(std::string_view text) {
    std::vector<ConsoleCommand> commands = SplitCommands(text);
    std::unordered_map<std::string, Variable> variables;
    std::string start;
    size_t startLine = 0;
    for (const ConsoleCommand& command : commands) {
        std::vector<std::string> words = CommandWords(command.text);
        // First pass: the file's own sets become the starting variables, a later set of the same
        // name replacing an earlier one.
        if (words.size() >= 3 && IsSet(LowerAscii(words[0])))
            variables[LowerAscii(words[1])] = {JoinWords(words, 2), command.line};
        else if (words.size() >= 2 && LowerAscii(words[0]) == "vstr") {
            start = words[1];
            startLine = command.line;
        }
    }
    if (start.empty()) return Refused("not a rotation zindle can read: no line starts a chain (\"vstr NAME\")", 0);

    // A chain that plays each of its steps once goes through the file's
    // text about once, with each step's "vstr NAME" besides.
    Chain chain(std::move(variables), 4 * text.size() + 65536);
    std::unordered_map<std::string, size_t> seen;  // step key -> step number
    std::string stepText = "vstr " + start;
    // A step is told by the line of the variable it runs.
    auto lineOf = [&](const std::string& key, size_t otherwise) {
        const Variable* v = key.compare(0, 5, "vstr ") == 0 ? chain.Find(key.substr(5)) : nullptr;
        return v ? v->line : otherwise;
    };
    size_t stepLine = lineOf(StepKey(stepText), startLine);
    std::vector<Entry> entries;
    try {
        for (size_t step = 0;; ++step) {
            // emplace keeps the first step number a key was seen at.
            seen.emplace(StepKey(stepText), step);
            chain.Step(stepText, stepLine);
            // Only the first step can make this a campaign script: it started a campaign, set
            // nextcampaign, or left game type 4.
            if (step == 0 && (!chain.Campaigns().empty() || chain.StepSet("nextcampaign") ||
                              GameTypeNumber(chain.Value("g_gametype")) == 4)) {
                std::vector<std::string> campaigns = chain.Campaigns();
                if (campaigns.empty() && chain.StepSet("nextcampaign")) {
                    // The older start line leaves the campaign to the next step.
                    chain.Step(chain.Value("nextcampaign"), stepLine);
                    campaigns = chain.Campaigns();
                }
                if (campaigns.empty())
                    return Refused(
                        "not a rotation zindle can read: the script plays game type 4 (campaign) but starts "
                        "no campaign",
                        startLine);
                ScriptReading reading;
                reading.read = true;
                reading.style = RotationStyle::Campaign;
                // Only the first campaign started counts.
                reading.campaignShortName = campaigns.front();
                return reading;
            }
            const std::vector<Round>& rounds = chain.Rounds();
            if (rounds.empty())
                return Refused("not a rotation zindle can read: a step of the chain starts no map", stepLine);
            if (rounds.size() > 1)
                return Refused("not a rotation zindle can read: a step of the chain starts more than one map",
                               rounds[1].line);
            const Round& round = rounds.front();
            if (round.restart) {
                if (entries.empty())
                    return Refused(
                        "not a rotation zindle can read: the chain starts with \"map_restart\", before any "
                        "map",
                        round.line);
                // A restart step adds one round to the entry before it.
                ++entries.back().rounds;
            } else {
                entries.push_back({round.map, 1, round.gameType, round.line});
            }
            if (!chain.StepSet("nextmap"))
                return Refused(
                    "not a rotation zindle can read: a step of the chain sets no next map, so the "
                    "rotation stops there",
                    stepLine);
            // The next step is the text nextmap holds when this step ends.
            stepText = chain.Value("nextmap");
            std::string key = StepKey(stepText);
            if (auto again = seen.find(key); again != seen.end()) {
                // The walk ends only on a return to the first step; a return to any other step is
                // refused.
                if (again->second == 0) break;
                return Refused("not a rotation zindle can read: the chain goes back to \"" + stepText +
                                   "\", not to the line that starts it",
                               stepLine);
            }
            // nextmap exists here, since StepSet was checked above.
            stepLine = lineOf(key, chain.Find("nextmap")->line);
        }
    } catch (const Stop& stop) {
        return Refused("not a rotation zindle can read: " + stop.reason, stop.line);
    }
    // Only a full loop reaches here, so every entry has been counted.
    return CycleReading(entries);
}

std::string RefusalWithLine(const ScriptReading& reading) {
    if (reading.line == 0) return reading.refusal;
    return reading.refusal + " (line " + std::to_string(reading.line) + ")";
}

}  // namespace zindle
