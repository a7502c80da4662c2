// The overlay's news and promotion feeds: fetched once a run, one picture kept ready ahead,
// and the next item handed to the game-over panel on every game-over.
#include "core/MyUtilities.h"
#include "economy/GameOver.h"
#include "platform/net/CloudStorage.h"
#include "platform/net/Web.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "shell/GlobalUIManager.h"

using namespace eng;

namespace {
constexpr const char* kTag = "feeds";
}  // namespace

FrameTask GlobalUIManager::GetCrossData() {
    WebRequestRef req = engine().service<Web>().GetText(webServiceUrl + mySelf);
    co_await req;
    // Only a failed connection stops here; any answer, an error page included, is read.
    if (!req->succeeded() && (req->failure() == WebRequest::Failure::Network ||
                              req->failure() == WebRequest::Failure::Cancelled)) {
        log::Info(kTag, "promotions off for this run: " + req->error());
        co_return;
    }
    std::string why;
    auto items = ReadCrossItems(req->text(), &why);
    if (!items) {
        log::Warn(kTag, "promotions off for this run: the reply is " + why);
        co_return;
    }
    _CrosData = std::move(*items);
    _initedCross = true;
    // ReCheckTheShowCount: the saved index may belong to a longer list.
    _ShowCRCount = MyUtilities::GetSaveInt(_CRKeyShow, 0);
    if (_ShowCRCount < 0 || _ShowCRCount >= int(_CrosData.size())) _ShowCRCount = 0;
    _CRPhotos.assign(_CrosData.size(), nullptr);
    LoadPhotoForNextCross();
}

FrameTask GlobalUIManager::GetNewsData() {
    WebRequestRef req = engine().service<Web>().GetText(_EndPointURL);
    co_await req;
    if (!req->succeeded()) {
        log::Info(kTag, "news off for this run: " + req->error());
        co_return;
    }
    std::string why;
    auto items = ReadNewsItems(req->text(), &why);
    if (!items) {
        log::Warn(kTag, "news off for this run: the reply is " + why);
        co_return;
    }
    _NewsData = std::move(*items);
    _NewsPhotos.assign(_NewsData.size(), nullptr);
    LoadPhotoForNextNews();
    _initedNews = true;
}

void GlobalUIManager::LoadPhotoForNextCross() {
    if (_ShowCRCount >= int(_CrosData.size())) return;
    StartTask(LoadPhoto(_CrosData[size_t(_ShowCRCount)].ImageLink, &_CRPhotos, _ShowCRCount));
}

void GlobalUIManager::LoadPhotoForNextNews() {
    if (_ShowNewsCount >= int(_NewsData.size())) return;
    const DataItem& post = _NewsData[size_t(_ShowNewsCount)];
    StartTask(
        LoadPhoto(ThumbnailAddress(post.jetpack_featured_media_url), &_NewsPhotos, _ShowNewsCount));
}

FrameTask GlobalUIManager::LoadPhoto(std::string url, std::vector<PictureRef>* slots, int index) {
    (*slots)[size_t(index)] = nullptr;
    std::string why;
    const std::optional<std::string> address = ResolveContentAddress(url, &why);
    if (!address) {
        log::Info(kTag, "no picture for a banner: " + why);
        co_return;
    }
    WebRequestRef req = engine().service<Web>().GetPicture(*address);
    co_await req;
    // The picture goes to the item it was asked for, even when the banners moved on meanwhile,
    // so no post is ever shown with another post's picture.
    if (req->succeeded() && req->picture())
        (*slots)[size_t(index)] = req->picture();
    else
        log::Info(kTag, "no picture for a banner: " + req->error());
}

void GlobalUIManager::CallToShowPromotion() {
    const int c = _MyAdsShowCount++;
    if (c > 0 && c % 3 == 0) {
        if (!_initedCross) return;
        const CrossItem& item = _CrosData[size_t(_ShowCRCount)];
        const bool onAndroid = MyUtilities::CurrentPlatformID() == 0;
        if (_GOverManager)
            _GOverManager->ShowTheCross(_CRPhotos[size_t(_ShowCRCount)], item.LinkFor(onAndroid));
        _ShowCRCount = (_ShowCRCount + 1) % int(_CrosData.size());
        MyUtilities::UpdateSaveInt(_CRKeyShow, _ShowCRCount);
        LoadPhotoForNextCross();
        return;
    }
    if (!_initedNews) return;
    const size_t at = size_t(_ShowNewsCount);
    if (at < _NewsData.size() && _NewsPhotos[at] && _GOverManager)
        _GOverManager->ShowTheNews(_NewsPhotos[at], _NewsData[at].yoast_head_json.title,
                                   _NewsData[at].link);
    _ShowNewsCount = (_ShowNewsCount + 1) % int(_NewsData.size());
    LoadPhotoForNextNews();
}
