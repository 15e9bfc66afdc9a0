#pragma once
// Field reflection. Each component declares its fields once in describe(Fields&); scene
// loading, instantiate remapping, the validator, scripted play and inspection all walk that
// declaration through a Fields visitor.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Component;
class Fields;

// A Ref<T> field, seen without its T.
class RefField {
 public:
  virtual ~RefField() = default;
  virtual Object* get() const = 0;  // raw identity (may be dead)
  virtual bool alive() const = 0;
  // Sets the target; false when obj is not of the field's type (GameObject or component type).
  virtual bool set(Object* obj) = 0;
  // Resolves a GameObject to what this field wants (the object itself or its component).
  virtual Object* adapt(GameObject& obj) const = 0;
  virtual bool wantsGameObject() const = 0;
  virtual std::string_view typeName() const = 0;
};

// A std::shared_ptr<Asset> field.
class AssetField {
 public:
  virtual ~AssetField() = default;
  virtual std::type_index type() const = 0;
  virtual std::shared_ptr<void> get() const = 0;
  virtual void set(std::shared_ptr<void> value) = 0;
};

// A std::vector<T> field.
class ListField {
 public:
  virtual ~ListField() = default;
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
  // Visits element i as a field named by its index.
  virtual void element(size_t i, Fields& f) = 0;
};

template <class T>
concept Describable = requires(T& t, Fields& f) { t.describe(f); };

// Marks a field that the validator requires to be set in scene data.
struct Required {};

// Names for an enum's values, so scene files can write "Desert" instead of 2.
template <class E>
struct EnumNames {
  static constexpr const char* const* names = nullptr;
  static constexpr int count = 0;
};

class Fields {
 public:
  virtual ~Fields() = default;

  virtual void boolean(std::string_view name, bool& v) = 0;
  virtual void integer(std::string_view name, int& v) = 0;
  virtual void number(std::string_view name, float& v) = 0;
  virtual void text(std::string_view name, std::string& v) = 0;
  virtual void vector2(std::string_view name, vec2& v) = 0;
  virtual void vector3(std::string_view name, vec3& v) = 0;
  virtual void vector4(std::string_view name, vec4& v) = 0;
  // Rotations read and write as Euler degrees.
  virtual void rotation(std::string_view name, quat& v) = 0;
  virtual void color(std::string_view name, Color& v) = 0;
  virtual void reference(std::string_view name, RefField& r, bool required) = 0;
  virtual void asset(std::string_view name, AssetField& a) = 0;
  virtual void list(std::string_view name, ListField& l) = 0;
  // A nested plain struct with its own describe().
  virtual void nested(std::string_view name, void* obj, void (*describe)(void*, Fields&)) = 0;
  // Enum values; names may be null.
  virtual void enumeration(std::string_view name, int& v, const char* const* names, int count) {
    (void)names;
    (void)count;
    integer(name, v);
  }

  template <class T>
  void operator()(std::string_view name, T& v);
  template <class T>
  void operator()(std::string_view name, Ref<T>& v, Required) {
    refImpl(name, v, true);
  }

 private:
  template <class T>
  void refImpl(std::string_view name, Ref<T>& v, bool required);
};

// A visitor that looks only at references: every value kind is passed over, lists and nested
// structs are walked with this same visitor. Subclasses override what they look at.
class ReferenceFields : public Fields {
 public:
  void boolean(std::string_view, bool&) override {}
  void integer(std::string_view, int&) override {}
  void number(std::string_view, float&) override {}
  void text(std::string_view, std::string&) override {}
  void vector2(std::string_view, vec2&) override {}
  void vector3(std::string_view, vec3&) override {}
  void vector4(std::string_view, vec4&) override {}
  void rotation(std::string_view, quat&) override {}
  void color(std::string_view, Color&) override {}
  void asset(std::string_view, AssetField&) override {}
  void list(std::string_view, ListField& l) override {
    for (size_t i = 0; i < l.size(); ++i) l.element(i, *this);
  }
  void nested(std::string_view, void* obj, void (*describe)(void*, Fields&)) override {
    describe(obj, *this);
  }
};

}  // namespace engine

#include "engine/core/FieldsImpl.h"
