/*
 * Collects loading problems without repeats and turns each into one line of text, for the log and
 * for searching.
 */
#include "engine/scene/LoadReport.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// Empty parts are left out, so a problem with the file itself reads "file: message". A missing
// file name gets a placeholder.
std::string LoadIssue::text() const {
  std::string s = file.empty() ? std::string("(no file)") : file;
  if (!objectPath.empty()) s += ": " + objectPath;
  if (!field.empty()) s += ": " + field;
  s += ": " + message;
  return s;
}

void LoadReport::add(LoadIssue issue) {
  // Issues are equal only when all four strings match, so one message on two objects is kept
  // twice.
  if (std::find(issues_.begin(), issues_.end(), issue) != issues_.end()) return;
  issues_.push_back(std::move(issue));
}

void LoadReport::add(std::string file, std::string objectPath, std::string field,
                     std::string message) {
  add(LoadIssue{std::move(file), std::move(objectPath), std::move(field), std::move(message)});
}

void LoadReport::append(const LoadReport& other) {
  for (auto& i : other.issues_) add(i);
}

void LoadReport::log() const {
  for (auto& i : issues_) log::error(i.text());
}

bool LoadReport::mentions(const std::string& fragment) const {
  return std::any_of(issues_.begin(), issues_.end(), [&](const LoadIssue& i) {
    return i.text().find(fragment) != std::string::npos;
  });
}

}  // namespace engine
