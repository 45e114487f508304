/*
 * Creates and opens tables and supplies the current day to both. Each call has Table::Impl do the
 * work, copies the outcome to the caller's status if one was given, and wraps the result in a
 * Table only on success, so a null pointer means failure.
 */
#include <ctime>

#include "xbase/table_impl.h"

namespace xbase {

Date Engine::today() const {
    if (m_dateFixed) {
        return m_fixedDate;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0: 124 and 0 become January 2024.
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::unique_ptr<Table> Engine::createTable(const std::string& path,
                                           const std::vector<FieldDef>& fields, Status* status,
                                           TextEncoding encoding) {
    std::unique_ptr<Table::Impl> impl;
    Status result = Table::Impl::create(path, fields, today(), encoding, impl);
    if (status != nullptr) {
        *status = result;
    }
    if (!result.ok()) {
        return nullptr;
    }
    return std::unique_ptr<Table>(new Table(std::move(impl)));
}

std::unique_ptr<Table> Engine::openTable(const std::string& path, Status* status, Sharing sharing) {
    std::unique_ptr<Table::Impl> impl;
    Status result = Table::Impl::open(path, today(), sharing, impl);
    if (status != nullptr) {
        *status = result;
    }
    if (!result.ok()) {
        return nullptr;
    }
    return std::unique_ptr<Table>(new Table(std::move(impl)));
}

}  // namespace xbase
