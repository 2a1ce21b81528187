// Where an update may come from, as libcurl reads the address: https anywhere, plain http to this machine only.
#include "web/update/UpdateAddress.h"

#include <gtest/gtest.h>

using namespace gondar;

TEST(UpdateAddress, HttpsAnywhereAndPlainHttpOnlyToThisMachine) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://atualizacao.example.com/gondar/Gondar", true},
        {"HTTPS://Atualizacao.Example.com:8443/Gondar", true},
        {"https://203.0.113.7/Gondar", true},
        {"http://127.0.0.1:8080/Gondar", true},
        {"http://127.200.3.4/Gondar", true},
        {"http://2130706433/Gondar", true}, // 127.0.0.1 written as one number, as libcurl connects to it
        {"http://localhost:8080/Gondar", true},
        {"http://LocalHost/Gondar", true},
        {"http://[::1]:8080/Gondar", true},
        {"http://atualizacao.example.com/gondar/Gondar", false},
        {"HTTP://atualizacao.example.com/Gondar", false},
        {"http://203.0.113.7/Gondar", false},
        {"http://128.0.0.1/Gondar", false},
        {"http://0.0.0.0/Gondar", false},
        {"http://127.0.0.1.example.com/Gondar", false},
        {"http://localhost.example.com/Gondar", false},
        {"http://[::2]/Gondar", false},
        {"http://127.0.0.1@atualizacao.example.com/Gondar", false}, // the host is after the user name
        {"ftp://127.0.0.1/Gondar", false},
        {"file:///usr/bin/Gondar", false},
        {"127.0.0.1/Gondar", false},
        {"atualizacao.example.com/Gondar", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(web::isUpdateAddress(c.url), c.allowed) << c.url;
}
