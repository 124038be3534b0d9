#pragma once
// The tests' permission service: a user who grants, refuses, or answers only
// when the test says so (answer, answerAll), on the test's own thread, so it
// needs no frame work. A permission once granted is not asked about again. It
// keeps every name queried and requested, in order, to show who asked what.

#include <set>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/native/PermissionNameCheck.h"
#include "platform/native/PermissionService.h"

namespace zindelo {

class TestPermissionService : public PermissionService {
 public:
  enum class User { Grants, Refuses, AnswersLater };

  explicit TestPermissionService(User user) : user_(user) {}

  bool hasUserAuthorizedPermission(std::string_view name) const override;
  std::shared_ptr<PermissionRequest> requestUserPermission(std::string_view name) override;

  // Answers every waiting request for `name`; fails, changing nothing, when none waits.
  Result<void> answer(std::string_view name, bool granted);
  // Answers every waiting request.
  void answerAll(bool granted);

  const std::vector<std::string>& queries() const { return queries_; }
  const std::vector<std::string>& requests() const { return requests_; }

 private:
  struct Waiting {
    std::string name;
    std::shared_ptr<PermissionRequest> request;
  };

  void deliver(const Waiting& waiting, bool granted);

  User user_;
  PermissionNameCheck names_;
  std::set<std::string, std::less<>> granted_;
  std::vector<Waiting> waiting_;
  mutable std::vector<std::string> queries_;
  std::vector<std::string> requests_;
};

}  // namespace zindelo
