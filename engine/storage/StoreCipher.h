#pragma once
// The cipher of the encrypted preference store: DES-CBC with PKCS#7 padding under the first
// 8 bytes of PBKDF2-HMAC-SHA1(password, salt, 555 rounds), the first 8 salt bytes as the IV,
// stored as Base64(salt bytes, ciphertext). Entries written by earlier versions of the game
// and by other programs of the same family read back, so none of this may change.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class StoreCipher {
 public:
  static constexpr int kIterations = 555;
  static constexpr size_t kBlock = 8;

  // Nothing for a salt shorter than one DES block: it could not give the IV.
  static std::optional<StoreCipher> create(std::string_view password, std::string_view salt);

  // Base64(salt, DES-CBC(text)). Equal texts seal to equal results, which is what lets a
  // sealed key name be looked up.
  std::string seal(std::string_view text) const;
  // The text sealed under this pair, or nothing for text sealed under another salt, broken
  // Base64 or padding, or a length that is no whole number of blocks.
  std::optional<std::string> open(std::string_view sealed) const;

  const std::array<std::uint8_t, 8>& key() const { return key_; }

 private:
  struct Schedule;
  StoreCipher() = default;
  std::string salt_;
  std::array<std::uint8_t, 8> key_{};
  std::shared_ptr<const Schedule> schedule_;
};

}  // namespace engine
