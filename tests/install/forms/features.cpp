// "features": a form that uses the standard library as any C++ program may. Its custom method
// check NAME runs one feature and shows what it computed in the text object "out", so a
// transcript shows every feature's result, the same with every compiler and build type.
#include <algorithm>
#include <any>
#include <array>
#include <atomic>
#include <bitset>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <forward_list>
#include <fstream>
#include <functional>
#include <future>
#include <iomanip>
#include <iostream>  // included and unused, as real code often has it
#include <list>
#include <locale>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <queue>
#include <random>
#include <ranges>
#include <regex>
#include <set>
#include <sstream>
#include <stack>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <valarray>
#include <variant>
#include <vector>

#include <unistd.h>

#include "host/design.hpp"

namespace {

// A string per thread is one of the things this form shows working.
thread_local std::string perThread = "main";  // NOLINT(cert-err58-cpp)

std::string streams() {
    std::ostringstream out;
    // setw pads only the next item, so 42 takes five columns, while hex stays set until changed.
    // Without std::dec after 255, the sum added below would print as 18 instead of 24.
    out << std::setw(5) << 42 << ' ' << std::hex << 255 << std::dec << ' ' << std::fixed
        << std::setprecision(2) << 3.14159;
    std::istringstream in("7 8 9");
    int sum = 0;
    for (int v = 0; in >> v;) sum += v;
    out << " sum=" << sum;
    return out.str();
}

// Thousands grouped with a comma, whatever locales the system has.
struct Grouping : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    // The string holds the character of value 3, not the digit. It asks for groups of three, and
    // the last size repeats to the left, so 1234567 prints as 1,234,567.
    std::string do_grouping() const override { return "\3"; }
};

std::string locales() {
    std::ostringstream out;
    // The locale owns the facet and deletes it with the last locale that uses it, so nothing here
    // may delete it.
    out.imbue(std::locale(std::locale::classic(), new Grouping));
    out << 1234567;
    // A system without this locale makes the constructor throw std::runtime_error, and the feature
    // then returns no text.
    const std::locale utf8("C.UTF-8");
    out << ' ' << std::toupper('q', utf8) << ' '
        << std::use_facet<std::numpunct<char>>(utf8).decimal_point();
    return out.str();
}

std::string regex() {
    const std::regex date(R"((\d{4})-(\d{2})-(\d{2}))");
    // Both dates match and are reordered: "from 10/21/1994 to 01/02/1995".
    std::string text = std::regex_replace("from 1994-10-21 to 1995-01-02", date, "$2/$3/$1");
    std::smatch m;
    // m holds iterators into this string rather than copies, so the string needs a name and must
    // live as long as m is read.
    const std::string last = "1995-01-02";
    const bool found = std::regex_match(last, m, date);
    return text + (found ? " year=" + m[1].str() : " no match");
}

std::string files() {
    namespace fs = std::filesystem;
    // The process ID keeps two processes running this feature at once out of each other's
    // directory.
    const fs::path dir =
        fs::temp_directory_path() / ("formhost-features-" + std::to_string(::getpid()));
    fs::create_directories(dir / "a" / "b");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file. The read and the size of 5 below depend on that.
    std::ofstream(dir / "a" / "b" / "note.txt") << "hello";
    std::ifstream in(dir / "a" / "b" / "note.txt");
    std::string word;
    in >> word;
    const auto size = fs::file_size(dir / "a" / "b" / "note.txt");
    int entries = 0;
    // The directory itself is not counted, so the entries are a, a/b and a/b/note.txt: 3.
    for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(dir)) ++entries;
    fs::remove_all(dir);
    return word + " size=" + std::to_string(size) + " entries=" + std::to_string(entries) +
           (fs::exists(dir) ? " left" : " removed");
}

std::string threads() {
    std::mutex m;
    std::condition_variable cv;
    std::once_flag once;
    std::atomic<int> onceRuns = 0;
    long total = 0;
    int done = 0;
    std::vector<std::thread> workers;
    workers.reserve(4);
    for (int t = 0; t < 4; ++t) {
        // t is copied because the loop goes on changing it. The rest is captured by reference, so
        // these locals must outlive the workers.
        workers.emplace_back([&, t] {
            std::call_once(once, [&] { ++onceRuns; });
            // This changes the worker's own copy only; the calling thread's string, shown as
            // "here" at the end, is untouched.
            perThread = "worker";
            long part = 0;
            for (int i = 1; i <= 1000; ++i) part += static_cast<long>(i) * (t + 1);
            // Each worker sums without the lock and takes it only to publish. Its part is 500500 *
            // (t + 1), so the four add up to 500500 * 10 = 5005000 in whatever order they finish.
            const std::lock_guard lock(m);
            total += part;
            ++done;
            cv.notify_one();
        });
    }
    {
        std::unique_lock lock(m);
        // The predicate is tested under the lock before any sleep, so workers that finished
        // earlier are not missed and a spurious wakeup does no harm.
        cv.wait(lock, [&] { return done == 4; });
    }
    // done == 4 does not mean that the threads have ended. Destroying a joinable std::thread would
    // call std::terminate, and the workers still refer to the locals above.
    for (auto& w : workers) w.join();
    auto later = std::async(std::launch::async, [] { return 6 * 7; });
    return "total=" + std::to_string(total) + " once=" + std::to_string(onceRuns.load()) +
           " async=" + std::to_string(later.get()) + " here=" + perThread;
}

// The virtual destructor makes the type polymorphic, which the dynamic_cast in exceptions() needs
// for its check at run time.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

// Each step throws, catches by the expected type and adds a word to seen, so the order of the
// blocks is the order of the words. An exception of another type would leave the function and no
// text would be returned.
std::string exceptions() {
    std::string seen;
    const auto note = [&](const char* what) {
        seen += seen.empty() ? what : std::string(" ") + what;
    };
    try {
        throw 42;
    } catch (int v) {
        note(v == 42 ? "int" : "?");
    }
    try {
        throw std::runtime_error("literal");
    } catch (const std::exception& e) {
        note(e.what());
    }
    try {
        (void)std::vector<int>{}.at(3);
    } catch (const std::out_of_range&) {
        note("out_of_range");
    }
    try {
        (void)std::get<int>(std::variant<int, double>{1.5});
    } catch (const std::bad_variant_access&) {
        note("bad_variant_access");
    }
    try {
        (void)std::optional<int>{}.value();
    } catch (const std::bad_optional_access&) {
        note("bad_optional_access");
    }
    try {
        (void)std::any_cast<int>(std::any{"x"});
    } catch (const std::bad_any_cast&) {
        note("bad_any_cast");
    }
    try {
        // The reference extends the temporary's life to the end of the block. A failed cast to a
        // reference throws std::bad_cast, where a cast to a pointer would give null.
        const Base& b = Base{};
        (void)dynamic_cast<const Derived&>(b);
    } catch (const std::bad_cast&) {
        note("bad_cast");
    }
    try {
        throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory));
    } catch (const std::system_error& e) {
        // The error code is compared with a portable condition, not with a raw number.
        note(e.code() == std::errc::no_such_file_or_directory ? "system_error" : "?");
    }
    try {
        // bad_array_new_length derives from bad_alloc, so this shows a handler for the base class
        // catching a derived exception.
        throw std::bad_array_new_length();
    } catch (const std::bad_alloc&) {
        note("bad_alloc");
    }
    // The pointer keeps the exception alive after its handler ends, so it can be thrown again from
    // a later block.
    std::exception_ptr kept;
    try {
        throw std::logic_error("kept");
    } catch (...) {
        kept = std::current_exception();
    }
    try {
        std::rethrow_exception(kept);
    } catch (const std::logic_error& e) {
        note(e.what());
    }
    try {
        try {
            throw std::invalid_argument("inner");
        } catch (...) {
            // The object thrown is both a runtime_error and a holder of the inner exception. The
            // outer handler therefore catches it as std::exception, and rethrow_if_nested then
            // brings back "inner".
            std::throw_with_nested(std::runtime_error("outer"));
        }
    } catch (const std::exception& e) {
        try {
            std::rethrow_if_nested(e);
        } catch (const std::invalid_argument& inner) {
            note(inner.what());
        }
    }
    note(std::get_terminate() ? "terminate" : "no terminate");
    return seen;
}

std::string memory() {
    int* numbers = new int[100];
    std::iota(numbers, numbers + 100, 1);
    const int sum = std::accumulate(numbers, numbers + 100, 0);
    delete[] numbers;
    // The alignment is above what plain new usually promises, so make_unique has to go through the
    // aligned form of operator new. The remainder by 64 shows whether it did.
    struct alignas(64) Line {
        char bytes[64];
    };
    auto line = std::make_unique<Line>();
    const bool aligned = reinterpret_cast<std::uintptr_t>(line.get()) % 64 == 0;
    auto shared = std::make_shared<std::string>("shared");
    std::weak_ptr<std::string> weak = shared;
    // lock() returns a temporary shared_ptr that lives to the end of the full expression, long
    // enough for the string to be copied. The sum is 100 * 101 / 2 = 5050.
    return "sum=" + std::to_string(sum) + (aligned ? " aligned " : " misaligned ") + *weak.lock();
}

std::string functions() {
    std::function<int(int)> twice = [](int v) { return 2 * v; };
    const std::function<int(int)> plusOne = std::bind(std::plus<int>{}, std::placeholders::_1, 1);
    // The inner lambda copies f and g, since both are parameters that are gone once compose
    // returns. g runs first: both(20) is 2 * (20 + 1) = 42, while the other order would give 41.
    const auto compose = [](auto f, auto g) { return [=](int v) { return f(g(v)); }; };
    std::function<int(int)> both = compose(twice, plusOne);
    return std::to_string(both(20)) + " " + std::to_string(std::invoke(twice, 4));
}

std::string containers() {
    std::list<int> l{3, 1, 2};
    l.sort();
    std::forward_list<int> fl{5, 4};
    fl.push_front(6);
    std::deque<int> d{1, 2};
    d.push_front(0);
    std::set<std::string> s{"b", "a", "b"};
    std::multiset<int> ms{1, 1, 2};
    std::map<std::string, int> m{{"one", 1}, {"two", 2}};
    std::multimap<int, char> mm{{1, 'a'}, {1, 'b'}};
    std::unordered_map<std::string, int> um{{"x", 10}};
    std::unordered_set<int> us{1, 2, 3};
    std::priority_queue<int> pq;
    for (int v : {4, 9, 2}) pq.push(v);
    std::stack<int> st;
    st.push(7);
    std::queue<int> q;
    q.push(8);
    std::array<int, 3> a{1, 2, 3};
    std::bitset<8> bits(0b1010'1010);
    std::valarray<double> va{1.0, 2.0, 3.0};
    std::tuple<int, std::string> t{5, "five"};
    std::ostringstream out;
    // The values run together without separators: 16022221039783412five. The unordered containers
    // are only looked up or counted, never walked, because their order may differ between
    // libraries.
    out << l.front() << fl.front() << d.front() << s.size() << ms.count(1) << m["two"]
        << mm.count(1) << um["x"] << us.size() << pq.top() << st.top() << q.front() << a[2]
        << bits.count() << (va * 2.0).sum() << std::get<1>(t);
    return out.str();
}

std::string algorithms() {
    struct Day {
        int month, day;
    };
    std::vector<Day> days{{10, 3}, {1, 5}, {10, 1}, {1, 2}};
    // Only months are compared, so a stable sort must keep days of one month in their given order:
    // 1/5 1/2 10/3 10/1.
    std::stable_sort(days.begin(), days.end(), [](Day a, Day b) { return a.month < b.month; });
    std::vector<int> v{5, 3, 8, 1, 9, 2, 7};
    std::vector<int> sorted = v;
    std::ranges::sort(sorted);
    // Only position 3 is certain afterwards, holding 5 as in the sorted order; the arrangement
    // around it is up to the library. That is why only v[3] is shown.
    std::nth_element(v.begin(), v.begin() + 3, v.end());
    std::vector<int> twice(sorted.size());
    std::transform(sorted.begin(), sorted.end(), twice.begin(), [](int x) { return 2 * x; });
    // The doubled values 2 4 6 10 14 16 18 move left by two places, so 6 comes first.
    std::rotate(twice.begin(), twice.begin() + 2, twice.end());
    std::string perm = "abc";
    // The count starts at 1 for "abc" itself. The text must start in sorted order for the loop to
    // reach all 6 permutations before next_permutation returns false.
    int perms = 1;
    while (std::next_permutation(perm.begin(), perm.end())) ++perms;
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), 7) - sorted.begin();
    std::ostringstream out;
    for (const Day& d : days) out << d.month << '/' << d.day << ' ';
    out << "nth=" << v[3] << " first=" << twice.front() << " perms=" << perms << " at=" << at
        << " gcd=" << std::gcd(84, 36) << " lcm=" << std::lcm(4, 6)
        << " inner=" << std::inner_product(sorted.begin(), sorted.end(), sorted.begin(), 0);
    return out.str();
}

std::string maths() {
    std::ostringstream out;
    // Six fixed decimals hide differences in the last bits of a result. lround returns an integer,
    // printed without decimals, and rounds halves away from zero, so 2.5 gives 3.
    out << std::fixed << std::setprecision(6) << std::sin(1.0) << ' ' << std::sqrt(2.0) << ' '
        << std::pow(2.0, 0.5) << ' ' << std::hypot(3.0, 4.0) << ' ' << std::fmod(10.5, 3.0) << ' '
        << std::lround(2.5) << ' ' << std::log1p(1.0);
    return out.str();
}

std::string clocks() {
    using namespace std::chrono;
    const year_month_day date{year{1994}, month{10}, day{21}};
    const weekday wd{sys_days{date}};
    // Calendar dates are converted to day counts before subtracting: 10 days left in October, 30,
    // 31 and 1 make 72.
    const auto days = (sys_days{year{1995} / 1 / 1} - sys_days{date}).count();
    std::mt19937 random(42);
    // The engine's raw output is fixed by the standard for a given seed, whereas the distributions
    // may differ between libraries. c_encoding counts from Sunday as 0, so this Friday is 5.
    return "weekday=" + std::to_string(wd.c_encoding()) + " days=" + std::to_string(days) +
           " random=" + std::to_string(random());
}

// How many C++ runtimes and hosts this process maps: each one file, whatever names it has.
std::string runtime() {
    std::ifstream maps("/proc/self/maps");
    std::map<std::string, std::set<std::string>> files;
    const std::regex lib(R"(/(libstdc\+\+|libfhost)\.so[.0-9]*$)");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode, path;
        fields >> range >> perms >> offset >> device >> inode >> path;
        std::smatch m;
        // A library is mapped in several segments, one line each, and the set reduces them to one
        // entry. Device and inode identify the file itself, so two paths to one file count once
        // and two copies count twice.
        if (std::regex_search(path, m, lib)) files[m[1]].insert(device + ":" + inode);
    }
    // Indexing creates an empty set for a library that was not found, so the result is 0 rather
    // than an error.
    return "libstdc++=" + std::to_string(files["libstdc++"].size()) +
           " libfhost=" + std::to_string(files["libfhost"].size());
}

const std::map<std::string, std::function<std::string()>>& features() {
    // Built on the first call and kept, so the iterators that check() takes from separate calls
    // belong to the same map.
    static const std::map<std::string, std::function<std::string()>> table{
        {"streams", streams},       {"locales", locales},     {"regex", regex},
        {"files", files},           {"threads", threads},     {"exceptions", exceptions},
        {"memory", memory},         {"functions", functions}, {"containers", containers},
        {"algorithms", algorithms}, {"maths", maths},         {"clocks", clocks},
        {"runtime", runtime},
    };
    return table;
}

class Features : public host::Form {
  public:
    void check(const std::string& name) {
        const auto it = features().find(name);
        if (it == features().end()) throw std::invalid_argument("no feature " + name);
        // setText is reached only after the feature has returned, so one that throws leaves the
        // old text in place.
        attach("out").setText(it->second());
    }
};

const host::FormClass& formClass() {
    using host::ObjClass;
    static const host::FormClass cls{
        .title = "features",
        .objects =
            {
                {ObjClass::Form, "#form", "", {0, 0, 7200, 900}},
                {ObjClass::Page, "#page", "#form", {0, 0, 7200, 900}},
                {ObjClass::Text, "out", "#page", {150, 300, 6900, 300}},
            },
        .customMethods = {{"check", &Features::check}},
        .create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Features>(); },
    };
    return cls;
}

}  // namespace

FORMHOST_FORM_MODULE(formClass)
