// The ticket screen: starting a run at a later station, and the start station's banner.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng {
class SceneObject;
}

namespace relvano {

class BuyTicketManager final : public eng::Component, public eng::Instance<BuyTicketManager> {
    ENG_COMPONENT(BuyTicketManager)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    // Called by the manager right after it shows the ticket screen.
    void OnEnableTicketScreen();
    // The buttons; isFromSuccessVid is true after a rewarded advert, which pays for it.
    void BUY_TICKET_TAFT(bool isFromSuccessVid);
    void BUY_TICKET_ALABANG(bool isFromSuccessVid);
    void BUY_TICKET_NAGA(bool isFromSuccessVid);
    void BUY_TICKET_CEBU(bool isFromSuccessVid);
    // The button forms (no advert).
    void buyTaft() { BUY_TICKET_TAFT(false); }
    void buyAlabang() { BUY_TICKET_ALABANG(false); }
    void buyNaga() { BUY_TICKET_NAGA(false); }
    void buyCebu() { BUY_TICKET_CEBU(false); }
    void SKIP();
    void ShowRewardAds();
    void SuccessOnFreeTicketTravel();
    void startTheGame();
    void advertisementDone() { startTheGame(); }

    // ---- the start station's banner ----
    void showCurrentStation();
    void displayStationName();
    void hideDisplayStationName();
    void playNxStSound();

    // The furthest ticket for this best station: 0 Taft, 1 Alabang, 2 Naga, 3 Cebu, 4 Davao.
    static int furthestTicket(int best);
    // The whole number a price text shows, or nothing when it is not one.
    static std::optional<int> priceOf(std::string_view text);
    // Best station as the screen reads it: above the end of the line counts as the end.
    static int clampBest(int best);

    eng::SceneObject* ticket_taft = nullptr;
    eng::SceneObject* ticket_alabang = nullptr;
    eng::SceneObject* ticket_naga = nullptr;
    eng::SceneObject* ticket_cebu = nullptr;
    eng::SceneObject* ticket_davao = nullptr;
    int valTaft = 150;
    int valAlabang = 400;
    int valNaga = 800;
    int valCebu = 1500;
    eng::SceneObject* priceTaft = nullptr;
    eng::SceneObject* priceAlabang = nullptr;
    eng::SceneObject* priceNaga = nullptr;
    eng::SceneObject* priceCebu = nullptr;
    eng::SceneObject* containerPriceTaft = nullptr;
    eng::SceneObject* containerPriceAlabang = nullptr;
    eng::SceneObject* containerPriceNaga = nullptr;
    eng::SceneObject* containerPriceCebu = nullptr;
    eng::SceneObject* stationNameOnGameplay = nullptr;
    eng::SceneObject* greyOnText = nullptr;
    eng::SceneObject* glareTaft = nullptr;
    eng::SceneObject* glareAlabang = nullptr;
    eng::SceneObject* glareNaga = nullptr;
    eng::SceneObject* glareCebu = nullptr;
    eng::SceneObject* buttonFreeAdsTaft = nullptr;
    eng::SceneObject* buttonFreeAdsAlabang = nullptr;
    eng::SceneObject* buttonFreeAdsNaga = nullptr;
    eng::SceneObject* buttonFreeAdsCebu = nullptr;
    bool isFirstBuy = false;
    int station_index = 0;

private:
    int best() const;
    // Pays the price the text shows; false (and the no-money warning or a log line) when it
    // cannot be paid.
    bool canPay(eng::SceneObject* priceText, int& price);
};

} // namespace relvano
