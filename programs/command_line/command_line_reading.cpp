// command_line_reading.cpp: CLI11's errors put in the programs' own words.
#include "programs/command_line/command_line_reading.h"

#include <charconv>
#include <optional>

namespace zelto {

namespace {

// from_chars must use up the whole text, so empty text, spaces, a '+' sign or trailing letters
// ("12a") all fail. The range is inclusive at both ends.
std::optional<int64_t> whole_number(const std::string& text, int64_t low, int64_t high) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// CLI11 names the option first, then a colon: "--fps: ...".
std::string option_named_in(const std::string& text) { return text.substr(0, text.find(':')); }

// Not to run, status 2, in the shared "<program>: <what>" wording.
command_line_outcome mistake(const CLI::App& app, const std::string& what) {
  return {false, mistake_text(app.get_name(), what), 2};
}

// The option among `words` (the program's name first) whose value is due where another of the
// program's options stands instead ("--sound --rate 22050"); CLI11 would take that option as the value.
std::optional<std::string> option_without_its_value(const CLI::App& app,
                                                    const std::vector<std::string>& words) {
  // "--rate=22050" is looked up as "--rate"; a bare "-" or a word not starting with '-' is never
  // an option.
  const auto named_option = [&app](const std::string& word) -> const CLI::Option* {
    if (word.size() < 2 || word[0] != '-') return nullptr;
    return app.get_option_no_throw(word.substr(0, word.find('=')));
  };
  // The last word has no next word to check. After "--" every word is a plain argument.
  for (size_t i = 1; i + 1 < words.size(); ++i) {
    if (words[i] == "--") return std::nullopt;
    const CLI::Option* option = named_option(words[i]);
    // Only an option that needs a value and has none joined by '=' is checked against the word
    // after it.
    if (option != nullptr && words[i].find('=') == std::string::npos &&
        option->get_items_expected_min() > 0) {
      if (named_option(words[i + 1]) != nullptr) return words[i];
      ++i;  // its value, whatever it looks like
    }
  }
  return std::nullopt;
}

}  // namespace

std::string mistake_text(const std::string& program, const std::string& what) {
  return program + ": " + what + "\nTry '" + program + " --help'.";
}

void follow_conventions(CLI::App& app, const char* version) {
  app.set_help_flag("-h,--help");
  app.set_version_flag("-V,--version", version);
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.allow_extras();
}

command_line_outcome read_command_line(CLI::App& app, const std::vector<std::string>& words,
                                       const std::string& help) {
  if (const std::optional<std::string> option = option_without_its_value(app, words))
    return mistake(app, *option + " needs a value");
  // The vector form of CLI11's parse takes the words last first and without the program's name;
  // reversed, the name is the last element, which pop_back drops.
  std::vector<std::string> reversed(words.rbegin(), words.rend());
  if (!reversed.empty()) reversed.pop_back();
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return {false, help, 0};
  } catch (const CLI::CallForVersion& version) {
    return {false, app.get_name() + " " + version.what() + "\n", 0};
  } catch (const CLI::ValidationError& error) {
    // CLI11 writes "--fps: wants ..."; the programs say "--fps wants ...".
    const std::string text = error.what();
    // "--fps: wants a whole number…" becomes "--fps" plus " wants a whole number…", since the text
    // after the colon keeps its leading space.
    return mistake(app, option_named_in(text) + text.substr(text.find(':') + 1));
  } catch (const CLI::ArgumentMismatch& error) {
    return mistake(app, option_named_in(error.what()) + " needs a value");
  } catch (const CLI::ParseError& error) {
    return mistake(app, error.what());
  }
  // allow_extras leaves unknown words here; only the first is named.
  const std::vector<std::string> extra = app.remaining();
  if (extra.empty()) return {};
  // A word longer than one character that starts with '-' is told as an option; a lone "-" is an
  // argument.
  if (extra.front().size() > 1 && extra.front()[0] == '-')
    return mistake(app, "unknown option " + extra.front());
  return mistake(app, "unexpected argument \"" + extra.front() + "\"");
}

CLI::Validator whole_number_from(int64_t low, int64_t high) {
  return CLI::Validator(
      [low, high](std::string& text) -> std::string {
        if (whole_number(text, low, high)) return {};
        // With 1 and 60, "abc" reads: wants a whole number from 1 to 60, not "abc".
        return "wants a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
               ", not \"" + text + "\"";
      },
      "");
}

CLI::Validator wanting(std::function<bool(const std::string&)> good, std::string wanted) {
  return CLI::Validator(
      [good = std::move(good), wanted = std::move(wanted)](std::string& text) -> std::string {
        if (good(text)) return {};
        return "wants " + wanted + ", not \"" + text + "\"";
      },
      "");
}

std::optional<size_pair> parse_size(const std::string& text, int smallest_width, int smallest_height,
                                    int largest_width, int largest_height, bool even) {
  // Split at the first 'x': "640x480" gives 640 and 480. With "640x" the height is empty and
  // fails.
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto width = whole_number(text.substr(0, x), smallest_width, largest_width);
  const auto height = whole_number(text.substr(x + 1), smallest_height, largest_height);
  // With `even`, "641x480" gives nothing even when both numbers are in range.
  if (!width || !height || (even && (*width % 2 != 0 || *height % 2 != 0))) return std::nullopt;
  return size_pair{static_cast<int>(*width), static_cast<int>(*height)};
}

}  // namespace zelto
