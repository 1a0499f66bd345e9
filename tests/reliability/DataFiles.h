#pragma once
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/PreferenceStore.h"

namespace furrow::reliability {

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Runs SQL statements on a database file with SQLite itself, as another program would.
inline void Sql(const std::filesystem::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

/// The digest as the save log line prints it.
inline std::string DigestText(const PreferenceStore& store) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(store.Digest()));
    return text;
}

/// A store of a player who has accepted the privacy terms, made a profile and reached `unlocked`
/// with `coins`, saved before the run under test; returns its digest.
inline std::string SeedStore(const std::filesystem::path& data, int coins, int unlocked) {
    PreferenceStore store(data);
    store.SetString("IsPrivacyAccepted", "Yes");
    store.SetInt("CreateProfile", 1);
    store.SetInt("coin", coins);
    store.SetInt("UnlockedLevelNumber", unlocked);
    store.Save();
    return DigestText(store);
}

/// The digests of the saves the run reported as committed, in order.
inline std::vector<std::string> ReportedSaves(const std::string& err) {
    static const std::regex line(R"(\[prefs\] saved (\d+) \(\d+ keys, digest ([0-9a-f]{16})\))");
    std::vector<std::string> digests;
    for (std::sregex_iterator it(err.begin(), err.end(), line), end; it != end; ++it) {
        // A line cut by the kill does not match; numbering tells a skipped one.
        if (std::stoul((*it)[1]) != digests.size() + 1) break;
        digests.push_back((*it)[2]);
    }
    return digests;
}

/// What SQLite's full integrity check says of the file ("ok" when sound).
inline std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                result += (result.empty() ? "" : "; ") +
                          std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
    }
    if (result.empty()) result = std::string("cannot check: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return result;
}

/// The problems of an analytics log: a line that is not an event record. A last line without its
/// end is torn, not a problem here; tornTail tells whether there is one.
inline std::vector<std::string> AnalyticsProblems(const std::filesystem::path& file, bool& tornTail) {
    std::vector<std::string> problems;
    const std::string text = ReadBytes(file);
    std::size_t begin = 0;
    tornTail = false;
    for (int number = 1; begin < text.size(); ++number) {
        const std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            tornTail = true;
            break;
        }
        const std::string line = text.substr(begin, end - begin);
        const auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_discarded() || !record.is_object() || !record.contains("event") ||
            !record["event"].is_string() || !record.contains("time") || !record["time"].is_number_integer())
            problems.push_back("analytics line " + std::to_string(number) + " is not an event: " + line);
        begin = end + 1;
    }
    return problems;
}

}  // namespace furrow::reliability
