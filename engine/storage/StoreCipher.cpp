/*
 * Seals text with DES in CBC mode under a key derived from password and salt, and opens it again.
 * The sealed form is the base64 of the whole salt followed by the cipher blocks. The first block
 * of the salt serves as the starting vector, so equal text under one pair gives equal output,
 * which EncryptedPrefs needs to find its keys. The key work is done once in create; seal and open
 * only use its results.
 */
#include "engine/storage/StoreCipher.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/pbkdf2.h>

#include <cstring>
#include <vector>

namespace engine {

struct StoreCipher::Schedule {
  des_ctx context;
};

namespace {
const std::uint8_t* bytes(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

// The CBC mode takes a cipher of the generic signature; these adapt DES to it without
// calling through a cast function pointer.
void encryptBlocks(const void* context, size_t length, std::uint8_t* dst, const std::uint8_t* src) {
  des_encrypt(static_cast<const des_ctx*>(context), length, dst, src);
}
void decryptBlocks(const void* context, size_t length, std::uint8_t* dst, const std::uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(context), length, dst, src);
}
}  // namespace

std::optional<StoreCipher> StoreCipher::create(std::string_view password, std::string_view salt) {
  // The starting vector takes kBlock bytes from the salt, so a shorter one can't serve.
  if (salt.size() < kBlock) return {};
  StoreCipher cipher;
  cipher.salt_ = std::string(salt);
  pbkdf2_hmac_sha1(password.size(), bytes(password), kIterations, salt.size(), bytes(salt),
                   cipher.key_.size(), cipher.key_.data());
  auto schedule = std::make_shared<Schedule>();
  // Weak DES keys are still usable keys; the result only reports them.
  des_set_key(&schedule->context, cipher.key_.data());
  cipher.schedule_ = std::move(schedule);
  return cipher;
}

std::string StoreCipher::seal(std::string_view text) const {
  size_t padding = kBlock - text.size() % kBlock;  // 1 to 8: a whole block follows a full one
  // The buffer starts out filled with the padding value and the text is copied over its front: 5
  // bytes of text leave three bytes of 3, and empty text becomes eight bytes of 8.
  std::vector<std::uint8_t> plain(text.size() + padding, static_cast<std::uint8_t>(padding));
  std::memcpy(plain.data(), text.data(), text.size());

  std::vector<std::uint8_t> sealed(salt_.size() + plain.size());
  std::memcpy(sealed.data(), salt_.data(), salt_.size());
  std::uint8_t iv[kBlock];
  // A copy, because cbc_encrypt advances the vector in place while salt_ has to stay as it is.
  std::memcpy(iv, salt_.data(), kBlock);
  cbc_encrypt(&schedule_->context, encryptBlocks, kBlock, iv, plain.size(),
              sealed.data() + salt_.size(), plain.data());

  std::string encoded(BASE64_ENCODE_RAW_LENGTH(sealed.size()), '\0');
  base64_encode_raw(encoded.data(), sealed.size(), sealed.data());
  return encoded;
}

std::optional<std::string> StoreCipher::open(std::string_view sealed) const {
  std::vector<std::uint8_t> raw(BASE64_DECODE_LENGTH(sealed.size()));
  base64_decode_ctx decoder;
  base64_decode_init(&decoder);
  // The decoder sets this to the number of bytes it produced; raw.size() is only an upper bound.
  size_t length = raw.size();
  if (!base64_decode_update(&decoder, &length, raw.data(), sealed.size(), sealed.data()) ||
      !base64_decode_final(&decoder))
    return {};
  // Padding adds at least one byte, so even empty text has one cipher block. This guarantees that
  // the salt comparison stays within the decoded bytes and that plain.back() exists.
  if (length < salt_.size() + kBlock || (length - salt_.size()) % kBlock != 0) return {};
  if (std::memcmp(raw.data(), salt_.data(), salt_.size()) != 0) return {};

  size_t cipherLength = length - salt_.size();
  std::vector<std::uint8_t> plain(cipherLength);
  std::uint8_t iv[kBlock];
  std::memcpy(iv, salt_.data(), kBlock);
  cbc_decrypt(&schedule_->context, decryptBlocks, kBlock, iv, cipherLength, plain.data(),
              raw.data() + salt_.size());

  std::uint8_t padding = plain.back();
  // The limit also keeps cipherLength - padding from wrapping below zero.
  if (padding == 0 || padding > kBlock) return {};
  for (size_t i = cipherLength - padding; i < cipherLength; ++i)
    if (plain[i] != padding) return {};
  // A block of eight 8s gives an empty string, which is a value and distinct from the empty
  // optional of a failure.
  return std::string(reinterpret_cast<const char*>(plain.data()), cipherLength - padding);
}

}  // namespace engine
