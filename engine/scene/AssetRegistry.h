#pragma once
// Assets by file: loaders keyed by the C++ type a field wants, one cache by path, and the
// way back from a loaded asset to its file (dumps and inspection).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Fields.h"

namespace engine {

// Base of shared, read-only data files: {"type": "LevelSelectionSO", ...fields}.
struct DataAsset {
  virtual ~DataAsset() = default;
  virtual void describe(Fields&) {}
};

class AssetRegistry {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& path, std::string& error)>;

  // A loader returns null with a reason when it fails; it may return an asset and a non-empty
  // error for problems it could live with (they are reported, the asset is kept).
  template <class T>
  static void addLoader(Loader<T> loader) {
    addLoaderFor(typeid(T),
                 [loader = std::move(loader)](const std::string& path, std::string& error) {
                   return std::static_pointer_cast<void>(loader(path, error));
                 });
  }
  // Data assets of type T, read through T::describe from files whose "type" is typeName.
  template <class T>
  requires std::is_base_of_v<DataAsset, T>
  static void addDataAsset(std::string typeName) {
    addDataAssetFor(typeid(T), std::move(typeName), [](DataAsset*& fields) {
      auto asset = std::make_shared<T>();
      fields = asset.get();
      return std::static_pointer_cast<void>(asset);
    });
  }

  // Cached by (type, path); a failure is remembered too and reported again on each request.
  template <class T>
  static std::shared_ptr<T> load(const std::string& path, std::string& error) {
    return std::static_pointer_cast<T>(load(typeid(T), path, error));
  }
  static std::shared_ptr<void> load(std::type_index type, const std::string& path,
                                    std::string& error);
  static bool hasLoader(std::type_index type);
  // The file an asset was loaded from; empty for assets made in code.
  static std::string pathOf(const void* asset);
  // Puts an asset in the cache before it is complete, so a file that refers back to itself
  // (through templates it lists) gets the same object instead of recursing.
  static void remember(std::type_index type, const std::string& path, std::shared_ptr<void> asset);
  static void forget(std::type_index type, const std::string& path);
  static void clearCache();
  // Forgets loaders too (tests).
  static void reset();

 private:
  using ErasedLoader = std::function<std::shared_ptr<void>(const std::string&, std::string&)>;
  static void addLoaderFor(std::type_index type, ErasedLoader loader);
  static void addDataAssetFor(std::type_index type, std::string typeName,
                              std::function<std::shared_ptr<void>(DataAsset*&)> make);
};

}  // namespace engine
