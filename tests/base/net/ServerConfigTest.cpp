/*
 * Checks how ServerConfig reads ServerConfig.json from a resource folder. The shipped file is
 * loaded from the source tree; the other tests write their own file into a temporary folder, or
 * none, and load that. Accepted limits are judged through Http(), which hands them over as engine
 * settings. Refusals are judged by the LoadError text, which has to name the file and, for a bad
 * value, the field, without giving away the salt.
 */
#include "base/net/ServerConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/LoadError.h"
#include "support/TempFolder.h"

namespace BaseModule::Tools {
namespace {

namespace fs = std::filesystem;

class ServerConfigTest : public ::testing::Test {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before a Load. Opening it truncates, so a second call replaces the first
    // text.
    void Write(const std::string& json) const { std::ofstream(folder / "ServerConfig.json") << json; }

    ::Testing::TempFolder temp;
    // Refers into temp, so it has to be declared after it.
    const fs::path& folder = temp.Path();
};

TEST_F(ServerConfigTest, TheShippedConfigurationIsValid) {
    ServerConfig config = ServerConfig::Load(Engine::Resources(CHECKPOINT_SOURCE_DIR "/resources"));
    EXPECT_EQ(config.requestSalt.size(), ServerConfig::SaltLength);
    Engine::HttpSettings http = config.Http();
    EXPECT_GT(http.connectTimeoutSeconds, 0);
    EXPECT_GE(http.timeoutSeconds, http.connectTimeoutSeconds);
    EXPECT_EQ(http.maxResponseBytes, 1u << 20);
}

TEST_F(ServerConfigTest, LimitsLeftOutKeepTheirDefaults) {
    Write(R"({"requestSalt": "AbCdEf0123456789"})");
    Engine::HttpSettings http = ServerConfig::Load(Engine::Resources(folder)).Http();
    EXPECT_EQ(http.connectTimeoutSeconds, 10);
    EXPECT_EQ(http.timeoutSeconds, 30);
    EXPECT_EQ(http.maxResponseBytes, 1u << 20);
}

TEST_F(ServerConfigTest, ABadValueIsALoadErrorNamingTheFileAndFieldButNeverTheSalt) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"({})", "requestSalt"},
        {R"({"requestSalt": "Short5alt"})", "requestSalt"},
        {R"({"requestSalt": "AbCdEf01234567890"})", "requestSalt"},  // 17
        {R"({"requestSalt": "AbCdEf012345678!"})", "requestSalt"},
        {R"({"requestSalt": "AbCdEf01234567\u00e9"})", "requestSalt"},
        {R"({"requestSalt": "AbCdEf0123456789", "connectTimeoutSeconds": 0})", "connectTimeoutSeconds"},
        {R"({"requestSalt": "AbCdEf0123456789", "connectTimeoutSeconds": -1})", "connectTimeoutSeconds"},
        {R"({"requestSalt": "AbCdEf0123456789", "timeoutSeconds": 0})", "timeoutSeconds"},
        {R"({"requestSalt": "AbCdEf0123456789", "connectTimeoutSeconds": 0.0004})", "connectTimeoutSeconds"},
        {R"({"requestSalt": "AbCdEf0123456789", "timeoutSeconds": 0.05})", "timeoutSeconds"},
        {R"({"requestSalt": "AbCdEf0123456789", "timeoutSeconds": 100000})", "timeoutSeconds"},
        {R"({"requestSalt": "AbCdEf0123456789", "maxResponseBytes": 0})", "maxResponseBytes"},
        {R"({"requestSalt": "AbCdEf0123456789", "maxResponseBytes": 2000000000})", "maxResponseBytes"},
        {R"({"requestSalt": "AbCdEf0123456789", "timeoutSeconds": "30"})", "timeoutSeconds"},
        {R"({"requestSalt": "AbCdEf0123456789", "retries": 3})", "retries"},
    };
    for (const Case& c : cases) {
        Write(c.json);
        try {
            ServerConfig::Load(Engine::Resources(folder));
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const Engine::LoadError& error) {
            std::string message = error.what();
            EXPECT_NE(message.find("ServerConfig.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
            // These 14 characters begin each of the longer salts in the table, so a message
            // showing one of them whole or nearly whole is caught. The short salt needs its own
            // search.
            EXPECT_EQ(message.find("AbCdEf01234567"), std::string::npos)
                << "the salt is not shown: " << message;
            EXPECT_EQ(message.find("Short5alt"), std::string::npos) << "the salt is not shown: " << message;
        }
    }
}

TEST_F(ServerConfigTest, AMissingFileIsALoadErrorNamingIt) {
    try {
        ServerConfig::Load(Engine::Resources(folder));
        ADD_FAILURE() << "no file, yet loaded";
    } catch (const Engine::LoadError& error) {
        EXPECT_NE(std::string(error.what()).find("ServerConfig.json"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace BaseModule::Tools
