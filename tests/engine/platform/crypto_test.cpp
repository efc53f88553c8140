/*
 * Checks encryption under a pass phrase, strict Base64, and ids and digests made from text. Fixed
 * expected values tie the results to other implementations, while round trips and damaged input
 * show that failure is an empty optional, distinct from an empty text.
 */
#include "engine/platform/crypto.h"

#include <gtest/gtest.h>

#include <regex>

namespace Engine::Crypto {
namespace {

TEST(Crypto, TheCipherAgreesWithTheOpenSslCommand) {
    // printf 'Grüße, table!' | openssl enc -des-ede-ecb -a -K <MD5 of "pass phrase">
    const std::string expected = "Z7YIicoAM8pYTi3yFow4DQ==";
    EXPECT_EQ(Encrypt("Grüße, table!", "pass phrase"), expected);
    EXPECT_EQ(Decrypt(expected, "pass phrase"), "Grüße, table!");
    EXPECT_EQ(Decrypt(Encrypt("", "pass phrase"), "pass phrase"), "");
}

TEST(Crypto, DamageAndWrongPassPhrasesDoNotDecipher) {
    const std::string cipherText = Encrypt("a text of a few blocks in length", "right");
    for (int guess = 0; guess < 1000; ++guess) {
        EXPECT_EQ(Decrypt(cipherText, std::to_string(guess)), std::nullopt);
    }
    // The 32 bytes and their padding make 40, or 56 characters. A cut at 32 characters is still
    // valid Base64 of three whole blocks, so only the deciphered end can give it away.
    for (std::size_t length = 0; length < cipherText.size(); ++length) {
        EXPECT_EQ(Decrypt(cipherText.substr(0, length), "right"), std::nullopt);
    }
}

TEST(Crypto, Base64IsStrict) {
    EXPECT_EQ(FromBase64("YQ=="), "a");
    EXPECT_EQ(FromBase64("YW\nI="), "ab");
    EXPECT_EQ(FromBase64(""), "");
    // In turn: padding left out, too few bits for a byte, data after the padding, a character
    // outside the alphabet, padding alone.
    for (const char* text : {"YQ", "Y===", "YQ==YQ==", "Y*==", "===="}) {
        EXPECT_EQ(FromBase64(text), std::nullopt) << text;
    }
}

TEST(Crypto, AnIdFromANameIsTheSameEveryTimeAndPassesForARandomOne) {
    const std::regex randomForm("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::string id = GuidFromName("sign_up:somebody");
    EXPECT_TRUE(std::regex_match(id, randomForm)) << id;
    EXPECT_TRUE(std::regex_match(NewGuid(), randomForm));
    EXPECT_EQ(GuidFromName("sign_up:somebody"), id);
    EXPECT_NE(GuidFromName("sign_up:somebody else"), id);
    EXPECT_EQ(ToHex(HmacSha256("key", "The quick brown fox jumps over the lazy dog")),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
}

} // namespace
} // namespace Engine::Crypto
