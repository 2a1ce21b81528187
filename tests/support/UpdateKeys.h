#pragma once
// Key pairs of the self-update tests only, never the publisher's: one that signs the test's updates, another
// whose signatures must be refused, and an X25519 key, the same size but no signing key.
#include <string_view>

namespace gondar::testing {

inline constexpr std::string_view kTestPrivateKey = "-----BEGIN PRIVATE KEY-----\n"
                                                    "MC4CAQAwBQYDK2VwBCIEINipzzWL+pN3591VUEgen1Cb4CTYvDtta6sbOjTYgP59\n"
                                                    "-----END PRIVATE KEY-----\n";
inline constexpr std::string_view kTestPublicKey = "-----BEGIN PUBLIC KEY-----\n"
                                                   "MCowBQYDK2VwAyEAwOBrBn5JBV031DaOD4zem5CR2AwPps0NNDWXhvNcmX8=\n"
                                                   "-----END PUBLIC KEY-----\n";

inline constexpr std::string_view kOtherPrivateKey =
    "-----BEGIN PRIVATE KEY-----\n"
    "MC4CAQAwBQYDK2VwBCIEII3wnsYfPd1kTs6qbo8SKosIA5mgOtW+2S7peqSOTdlP\n"
    "-----END PRIVATE KEY-----\n";
inline constexpr std::string_view kOtherPublicKey = "-----BEGIN PUBLIC KEY-----\n"
                                                    "MCowBQYDK2VwAyEA5sqsP1YtOw1b9o/uHCbeB6t1FCZmVeCSY3QQPDigPVw=\n"
                                                    "-----END PUBLIC KEY-----\n";

inline constexpr std::string_view kX25519PublicKey = "-----BEGIN PUBLIC KEY-----\n"
                                                     "MCowBQYDK2VuAyEA+JdgpAFHRPR+sA8xRGhxrF8lO8RK0w/HlyUVKSLbgxI=\n"
                                                     "-----END PUBLIC KEY-----\n";

} // namespace gondar::testing
