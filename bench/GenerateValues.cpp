// Writes a deterministic value file for the benchmark: one value in ohms per
// line, ended by CR LF. Mostly integers of 1 to 11 digits, some decimals and
// a few lines that cannot be read as a value.
//
//   ohmira-bench-generate LINES SEED OUTPUT
//   ohmira-bench-generate --japanese LINES SEED OUTPUT
//
// --japanese writes UTF-8 lines of a parts list in Japanese instead: half
// full-width values («４７００»), a third values with a name and a unit
// («抵抗4700Ω»), the rest plain values. The benchmark turns it into CP932
// with iconv for the window's usual input.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 9> UnreadableLines{
    "", "abc", "R47", " 470", "4,7", "-47", "1e3", "123456789012", "1234567890123456",
};

// The engine's raw output is specified by the standard, unlike the
// distributions, so the file is the same with every standard library.
using Engine = std::mt19937_64;

std::uint64_t below(Engine &engine, std::uint64_t bound) {
  return engine() % bound;
}

char digit(Engine &engine) {
  return char('0' + below(engine, 10));
}

// An integer of `length` digits without a leading zero (except «0» itself).
void appendInteger(std::string &line, Engine &engine, std::uint64_t length) {
  line += length == 1 ? digit(engine) : char('1' + below(engine, 9));
  for (std::uint64_t i = 1; i < length; ++i)
    line += digit(engine);
}

// The full-width digits ０ to ９ in UTF-8: EF BC 90 to EF BC 99.
void appendFullWidthInteger(std::string &line, Engine &engine, std::uint64_t length) {
  std::string digits;
  appendInteger(digits, engine, length);
  for (const char c : digits) {
    line += "\xEF\xBC";
    line += char(0x90 + (c - '0'));
  }
}

void appendJapaneseLine(std::string &line, Engine &engine) {
  const std::uint64_t kind = below(engine, 6);
  if (kind < 3) {
    appendFullWidthInteger(line, engine, 1 + below(engine, 6));
  } else if (kind < 5) {
    line += "抵抗";
    appendInteger(line, engine, 1 + below(engine, 6));
    line += "Ω";
  } else {
    appendInteger(line, engine, 1 + below(engine, 6));
  }
}

} // namespace

int main(int argc, char **argv) {
  const bool japanese = argc == 5 && std::string_view(argv[1]) == "--japanese";
  if (argc != 4 && !japanese) {
    std::fprintf(stderr, "usage: %s [--japanese] LINES SEED OUTPUT\n", argv[0]);
    return 2;
  }
  if (japanese)
    ++argv;
  const long long lines = std::atoll(argv[1]);
  Engine engine(std::strtoull(argv[2], nullptr, 10));
  std::FILE *out = std::fopen(argv[3], "wb");
  if (!out) {
    std::perror(argv[3]);
    return 1;
  }

  std::string line;
  for (long long i = 0; i < lines; ++i) {
    line.clear();
    const std::uint64_t kind = below(engine, 1000);
    if (japanese) {
      appendJapaneseLine(line, engine);
    } else if (kind < 10) { // 1 %: not a value
      line += UnreadableLines[below(engine, UnreadableLines.size())];
    } else if (kind < 160) { // 15 %: decimals, the fraction is cut off
      appendInteger(line, engine, 1 + below(engine, 6));
      line += '.';
      for (std::uint64_t d = 1 + below(engine, 3); d > 0; --d)
        line += digit(engine);
    } else {
      appendInteger(line, engine, 1 + below(engine, 11));
    }
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), out);
  }
  if (std::fclose(out) != 0) {
    std::perror(argv[3]);
    return 1;
  }
  return 0;
}
