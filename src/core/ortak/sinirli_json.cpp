/*
 * Parses JSON through nlohmann's SAX interface into an ordered_json, with limits on nesting and
 * container size. Kurucu keeps a stack of the containers still open. Each value goes to the end of
 * the top container, or into the object slot the last key chose, and start events push the new
 * container. A refused event returns false, which ends sax_parse with false; a cancel flag is
 * polled at events and becomes IptalEdildi after the parse.
 */
#include "ortak/sinirli_json.h"

#include <unordered_map>
#include <vector>

#include "depo/depo.h"

using nlohmann::ordered_json;

namespace vz {

namespace {

// Builds the document from nlohmann's SAX events: each member goes to the end of its object's
// list, found again through an index of the object's own, so no event costs more than a step.
class Kurucu : public nlohmann::json_sax<ordered_json> {
  public:
    explicit Kurucu(const JsonSinirlari& s) : sinir_(s) {}

    ordered_json kok;

    bool null() override { return deger(nullptr); }
    bool boolean(bool b) override { return deger(b); }
    bool number_integer(number_integer_t n) override { return deger(n); }
    bool number_unsigned(number_unsigned_t n) override { return deger(n); }
    bool number_float(number_float_t n, const string_t&) override { return deger(n); }
    bool string(string_t& s) override { return deger(std::move(s)); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return ac(ordered_json::object()); }
    bool start_array(std::size_t) override { return ac(ordered_json::array()); }
    bool end_object() override { return kapat(); }
    bool end_array() override { return kapat(); }

    // A key seen before reuses its slot, so the member keeps its first place and takes the later
    // value; only new keys count against sinir_.oge. Members are appended straight to the vector
    // beneath ordered_map, skipping its linear search.
    bool key(string_t& anahtar) override {
        if (iptal_mi()) return false;
        Kap& kap = yigin_.back();
        auto& uyeler = static_cast<Uyeler&>(*kap.deger->get_ptr<ordered_json::object_t*>());
        const auto [yer, yeni] = kap.dizin.try_emplace(anahtar, uyeler.size());
        if (yeni) {
            if (uyeler.size() >= sinir_.oge) return false;
            uyeler.emplace_back(std::move(anahtar), nullptr);
        }
        uye_ = &uyeler[yer->second].second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool iptal_edildi = false;

  private:
    using Uyeler = std::vector<std::pair<const std::string, ordered_json>>;
    // deger points into the parent's member or element vector, which cannot grow while this
    // container is open, so the pointer stays valid until kapat.
    struct Kap {
        ordered_json* deger;
        std::unordered_map<std::string, std::size_t> dizin;  // objects only
    };

    bool iptal_mi() {
        if (sinir_.iptal && sinir_.iptal->load(std::memory_order_relaxed)) iptal_edildi = true;
        return iptal_edildi;
    }

    // Places a value where the parse stands; nothing when a container is full.
    ordered_json* yerlestir(ordered_json&& d) {
        if (yigin_.empty()) {
            kok = std::move(d);
            return &kok;
        }
        ordered_json& kap = *yigin_.back().deger;
        if (kap.is_object()) {
            *uye_ = std::move(d);
            return uye_;
        }
        if (kap.size() >= sinir_.oge) return nullptr;
        kap.push_back(std::move(d));
        return &kap.back();
    }

    template <class T>
    bool deger(T&& d) {
        return !iptal_mi() && yerlestir(ordered_json(std::forward<T>(d))) != nullptr;
    }

    bool ac(ordered_json&& bos) {
        // The root opens at stack size 0, so derinlik 2 admits "[[1]]" and refuses "[[[1]]]".
        if (iptal_mi() || static_cast<int>(yigin_.size()) >= sinir_.derinlik) return false;
        ordered_json* yer = yerlestir(std::move(bos));
        if (!yer) return false;
        yigin_.push_back({yer, {}});
        return true;
    }

    bool kapat() {
        yigin_.pop_back();
        return !iptal_mi();
    }

    JsonSinirlari sinir_;
    std::vector<Kap> yigin_;
    ordered_json* uye_ = nullptr;
};

}  // namespace

std::optional<ordered_json> sinirli_ayristir(const std::string& metin,
                                             const JsonSinirlari& sinirlar) {
    Kurucu kurucu(sinirlar);
    const bool tamam = ordered_json::sax_parse(metin, &kurucu, nlohmann::json::input_format_t::json,
                                               /*strict=*/true, /*ignore_comments=*/false);
    // A cancel also makes sax_parse return false, so it is checked first, to raise instead of
    // reporting invalid JSON.
    if (kurucu.iptal_edildi) throw IptalEdildi();
    if (!tamam) return std::nullopt;
    return std::move(kurucu.kok);
}

}  // namespace vz
