#pragma once
// The publisher's Ed25519 public key: only updates signed with its private key are ever started. It is built in,
// not read from Gondar.ini, so that whoever can edit the settings cannot choose what runs.
#include <string_view>

namespace gondar::web {

inline constexpr std::string_view kPublisherPublicKey = "-----BEGIN PUBLIC KEY-----\n"
                                                        "MCowBQYDK2VwAyEAe/+ae66RcSuDKkxL84ToBNnZJIAS09WgBJoSHFEU9Vo=\n"
                                                        "-----END PUBLIC KEY-----\n";

} // namespace gondar::web
