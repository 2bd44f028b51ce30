// Builds a version 4 RGB printer profile with LittleCMS from a version 2
// one: the same device tables, written in the version 4 tag types, with
// multilingual description and copyright texts.
//   make_version4_profile SOURCE.icm OUTPUT.icm
#include <lcms2.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_version4_profile SOURCE.icm OUTPUT.icm\n");
        return 2;
    }
    cmsHPROFILE source = cmsOpenProfileFromFile(argv[1], "r");
    if (!source) return 1;
    cmsHPROFILE out = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(out, 4.3);
    cmsSetDeviceClass(out, cmsSigOutputClass);
    cmsSetColorSpace(out, cmsSigRgbData);
    cmsSetPCS(out, cmsSigLabData);
    cmsSetHeaderRenderingIntent(out, INTENT_PERCEPTUAL);
    const cmsTagSignature tables[] = {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag,
                                      cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag};
    for (cmsTagSignature sig : tables)
        if (cmsIsTag(source, sig)) cmsWriteTag(out, sig, cmsReadTag(source, sig));
    cmsWriteTag(out, cmsSigMediaWhitePointTag, cmsReadTag(source, cmsSigMediaWhitePointTag));
    auto text = [out](cmsTagSignature sig, const char* ascii) {
        cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
        cmsMLUsetASCII(mlu, "en", "US", ascii);
        cmsWriteTag(out, sig, mlu);
        cmsMLUfree(mlu);
    };
    text(cmsSigProfileDescriptionTag, "RGB printer, version 4");
    text(cmsSigCopyrightTag, "Test data, no copyright");
    cmsMD5computeID(out);
    const bool saved = cmsSaveProfileToFile(out, argv[2]);
    cmsCloseProfile(out);
    cmsCloseProfile(source);
    return saved ? 0 : 1;
}
