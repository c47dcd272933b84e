// Typed reads and writes of the store instance, in memory.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <cstdint>
#include <limits>
#include <string>

#include "settings/preferences_store.h"

namespace tavlo {
namespace {

// The three getters return optionals of different types, so a row names its getter by this value
// and the test reduces each result to has_value().
enum class Read { Text, Boolean, Integer };

// A store holding one value of every JSON kind.
QJsonObject everyKind() {
    return QJsonObject{{"text", "abc"},
                       {"emptyText", ""},
                       {"yes", true},
                       {"no", false},
                       {"five", 5},
                       {"negative", -3},
                       {"fraction", 2.5},
                       {"null", QJsonValue::Null},
                       {"array", QJsonArray{1, 2}},
                       {"object", QJsonObject{{"a", 1}}}};
}

struct ReadCase {
    const char* name;
    const char* key;
    Read read;
    // True when the getter must throw PreferenceTypeError. False means a value must come back,
    // because every key used in the table exists in everyKind().
    bool throws;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in its
// output instead of the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TypedReadTest, ReadsItsOwnTypeAndRefusesTheOthers) {
    const PreferencesStore store(everyKind());
    const ReadCase& c = GetParam();
    const QString key = QString::fromLatin1(c.key);
    // Wrapped in a lambda so that the getter runs inside EXPECT_THROW, where the exception is
    // caught. Every branch yields bool, which gives the lambda one return type.
    auto read = [&] {
        switch (c.read) {
            case Read::Text:
                return store.getString(key).has_value();
            case Read::Boolean:
                return store.getBool(key).has_value();
            case Read::Integer:
                return store.getInt(key).has_value();
        }
        // Reached only if c.read holds none of the three enumerators; it keeps every path
        // returning a value.
        return false;
    };
    if (c.throws) {
        EXPECT_THROW(read(), PreferenceTypeError);
    } else {
        EXPECT_TRUE(read());
    }
}

// A key holding null counts as present with the wrong type, so its rows throw, while a missing key
// gives nullopt. 2.5 is refused as an integer, not rounded to 2 or 3. The row names become test
// name suffixes, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TypedReadTest,
    ::testing::Values(ReadCase{"text_as_text", "text", Read::Text, false},
                      ReadCase{"empty_text_as_text", "emptyText", Read::Text, false},
                      ReadCase{"text_as_boolean_throws", "text", Read::Boolean, true},
                      ReadCase{"text_as_integer_throws", "text", Read::Integer, true},
                      ReadCase{"boolean_as_boolean", "yes", Read::Boolean, false},
                      ReadCase{"boolean_as_integer_throws", "no", Read::Integer, true},
                      ReadCase{"boolean_as_text_throws", "yes", Read::Text, true},
                      ReadCase{"integer_as_integer", "five", Read::Integer, false},
                      ReadCase{"integer_as_boolean_throws", "five", Read::Boolean, true},
                      ReadCase{"integer_as_text_throws", "negative", Read::Text, true},
                      ReadCase{"fraction_as_integer_throws", "fraction", Read::Integer, true},
                      ReadCase{"null_as_text_throws", "null", Read::Text, true},
                      ReadCase{"null_as_integer_throws", "null", Read::Integer, true},
                      ReadCase{"null_as_boolean_throws", "null", Read::Boolean, true},
                      ReadCase{"array_as_integer_throws", "array", Read::Integer, true},
                      ReadCase{"object_as_text_throws", "object", Read::Text, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the values themselves, since the table above only checks that something came back.
TEST(TypedRead, ReturnsTheStoredValues) {
    const PreferencesStore store(everyKind());
    EXPECT_EQ(store.getString(u"text"), QStringLiteral("abc"));
    // A null QString equals an empty one, so this accepts either, but an absent optional would
    // still fail.
    EXPECT_EQ(store.getString(u"emptyText"), QString());
    EXPECT_EQ(store.getBool(u"yes"), true);
    // An optional holding false equals false and an empty one does not, so a stored false is told
    // apart from a missing key.
    EXPECT_EQ(store.getBool(u"no"), false);
    EXPECT_EQ(store.getInt(u"five"), 5);
    EXPECT_EQ(store.getInt(u"negative"), -3);
}

TEST(TypedRead, MissingKeyIsAbsentForEveryType) {
    const PreferencesStore store(everyKind());
    EXPECT_EQ(store.getString(u"missing"), std::nullopt);
    EXPECT_EQ(store.getBool(u"missing"), std::nullopt);
    EXPECT_EQ(store.getInt(u"missing"), std::nullopt);
}

TEST(TypedRead, KeysAreCaseSensitive) {
    const PreferencesStore store(QJsonObject{{"undoLimit", 5}});
    EXPECT_EQ(store.getInt(u"UndoLimit"), std::nullopt);
}

TEST(TypedRead, TheErrorNamesTheKey) {
    const PreferencesStore store(everyKind());
    try {
        (void)store.getInt(u"text");
        // Reached only when getInt() returns normally; an exception of another type passes the
        // handler and fails the test too.
        FAIL() << "no error";
    } catch (const PreferenceTypeError& error) {
        EXPECT_EQ(error.key(), u"text");
        // The message must contain the key with its quotation marks; the bare word text would not
        // match.
        EXPECT_NE(std::string(error.what()).find("\"text\""), std::string::npos) << error.what();
    }
}

TEST(TypedWrite, AReadThatFollowsReturnsTheNewValue) {
    // Built without initial values or a write callback: the setters must work in memory alone.
    PreferencesStore store;
    store.setString(u"t", QStringLiteral("h\u00E9llo \u2713"));
    store.setBool(u"b", true);
    store.setInt(u"i", -42);
    EXPECT_EQ(store.getString(u"t"), QStringLiteral("h\u00E9llo \u2713"));
    EXPECT_EQ(store.getBool(u"b"), true);
    EXPECT_EQ(store.getInt(u"i"), -42);
}

TEST(TypedWrite, IntegersKeepAll64Bits) {
    PreferencesStore store;
    // Besides both ends of the range, these are the integers just past what a double holds
    // exactly: 2^53 + 1 is 9007199254740993, which a double would round to 9007199254740992.
    const std::int64_t values[] = {std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max(),
                                   (std::int64_t{1} << 53) + 1, -(std::int64_t{1} << 53) - 1};
    for (std::int64_t value : values) {
        store.setInt(u"i", value);
        EXPECT_EQ(store.getInt(u"i"), value);
    }
}

// The type belongs to the current value, not to the key: once 7 replaces "abc", the text getter
// refuses what it used to return.
TEST(TypedWrite, AWriteReplacesAValueOfAnotherType) {
    PreferencesStore store(everyKind());
    store.setInt(u"text", 7);
    EXPECT_EQ(store.getInt(u"text"), 7);
    EXPECT_THROW(store.getString(u"text"), PreferenceTypeError);
}

TEST(TypedWrite, EachWriteIsHandedOnOnceInOrder) {
    // Declared before the store because the callback holds a reference to it.
    std::vector<std::pair<QString, QJsonValue>> written;
    PreferencesStore store(
        {}, [&](const QString& key, const QJsonValue& value) { written.emplace_back(key, value); });
    store.setInt(u"a", 1);
    store.setBool(u"b", false);
    store.setString(u"a", QStringLiteral("x"));
    // Both writes to "a" are handed on, not merged into the last one. ASSERT stops here on another
    // count, before the indexing below could run past the end.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0], (std::pair<QString, QJsonValue>{"a", qint64{1}}));
    EXPECT_EQ(written[1], (std::pair<QString, QJsonValue>{"b", false}));
    EXPECT_EQ(written[2], (std::pair<QString, QJsonValue>{"a", "x"}));
}

TEST(TypedWrite, UnknownKeysStayUntouched) {
    PreferencesStore store(everyKind());
    store.setInt(u"five", 6);
    QJsonObject expected = everyKind();
    expected["five"] = 6;
    // Comparing whole objects catches a key that was dropped, added or converted, including the
    // null, the fraction and the nested values that no setter can write.
    EXPECT_EQ(store.values(), expected);
}

}  // namespace
}  // namespace tavlo
