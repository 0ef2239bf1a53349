/*
 * Supplies the screen density of known Apple devices and reads the model string of the running
 * one. The table is keyed by that same hardware string, such as "iPhone9,1", so the result of
 * getMachineString can be looked up in it directly. A model that is not listed gets no density
 * from here; it needs a new line in the table or an addIosDevice call on the configuration before
 * start-up.
 */
#include "engine/backend_ios/ios/IOSDevice.h"

#include "platform/device/Device.h"

#include <vector>

namespace ruv::backend {

// Builds a new map on each call, so devices added to one configuration do not show up in another.
// The machine strings are all different, so the order of the lines has no effect on a lookup.
IOSDevice::Map IOSDevice::populateWithKnownDevices() {
    Map map;
    // The numbers in a machine string do not follow the sales name: iPhone7,1 is the 6 Plus and
    // iPhone7,2 the 6. Take the string from the hardware and do not derive it from the name.
    addDeviceToMap(map, u"IPHONE_2G", u"iPhone1,1", 163);
    addDeviceToMap(map, u"IPHONE_3G", u"iPhone1,2", 163);
    addDeviceToMap(map, u"IPHONE_3GS", u"iPhone2,1", 163);
    // Twice the earlier 163: the screen kept its size while the pixels doubled in each direction.
    addDeviceToMap(map, u"IPHONE_4", u"iPhone3,1", 326);
    addDeviceToMap(map, u"IPHONE_4V", u"iPhone3,2", 326);
    addDeviceToMap(map, u"IPHONE_4_CDMA", u"iPhone3,3", 326);
    addDeviceToMap(map, u"IPHONE_4S", u"iPhone4,1", 326);
    addDeviceToMap(map, u"IPHONE_5", u"iPhone5,1", 326);
    addDeviceToMap(map, u"IPHONE_5_CDMA_GSM", u"iPhone5,2", 326);
    addDeviceToMap(map, u"IPHONE_5C", u"iPhone5,3", 326);
    addDeviceToMap(map, u"IPHONE_5C_CDMA_GSM", u"iPhone5,4", 326);
    addDeviceToMap(map, u"IPHONE_5S", u"iPhone6,1", 326);
    addDeviceToMap(map, u"IPHONE_5S_CDMA_GSM", u"iPhone6,2", 326);
    // The density of the physical panel: 1080 by 1920 pixels have a diagonal of about 2203, and
    // over 5.5 inches that gives 401. The Plus models render a larger image that is scaled down to
    // this panel.
    addDeviceToMap(map, u"IPHONE_6_PLUS", u"iPhone7,1", 401);
    addDeviceToMap(map, u"IPHONE_6", u"iPhone7,2", 326);
    addDeviceToMap(map, u"IPHONE_6S", u"iPhone8,1", 326);
    addDeviceToMap(map, u"IPHONE_6S_PLUS", u"iPhone8,2", 401);
    addDeviceToMap(map, u"IPHONE_7_CDMA_GSM", u"iPhone9,1", 326);
    addDeviceToMap(map, u"IPHONE_7_PLUS_CDMA_GSM", u"iPhone9,2", 401);
    addDeviceToMap(map, u"IPHONE_7", u"iPhone9,3", 326);
    addDeviceToMap(map, u"IPHONE_7_PLUS", u"iPhone9,4", 401);
    addDeviceToMap(map, u"IPHONE_SE", u"iPhone8,4", 326);
    addDeviceToMap(map, u"IPHONE_8_CDMA_GSM", u"iPhone10,1", 326);
    addDeviceToMap(map, u"IPHONE_8_PLUS_CDMA_GSM", u"iPhone10,2", 401);
    // One family can mix densities: iPhone10,1 has 326, iPhone10,2 has 401 and this one 458, so
    // the full string is needed as the key.
    addDeviceToMap(map, u"IPHONE_X_CDMA_GSM", u"iPhone10,3", 458);
    addDeviceToMap(map, u"IPHONE_8", u"iPhone10,4", 326);
    addDeviceToMap(map, u"IPHONE_8_PLUS", u"iPhone10,5", 401);
    addDeviceToMap(map, u"IPHONE_X", u"iPhone10,6", 458);
    addDeviceToMap(map, u"IPHONE_XS", u"iPhone11,2", 458);
    addDeviceToMap(map, u"IPHONE_XS_MAX", u"iPhone11,4", 458);
    addDeviceToMap(map, u"IPHONE_XS_MAX_2_NANO_SIM", u"iPhone11,6", 458);
    // Back to 326 between entries of 458, as for the iPhone 11 below; a newer model does not imply
    // a denser screen.
    addDeviceToMap(map, u"IPHONE_XR", u"iPhone11,8", 326);
    addDeviceToMap(map, u"IPHONE_11", u"iPhone12,1", 326);
    addDeviceToMap(map, u"IPHONE_11_PRO", u"iPhone12,3", 458);
    addDeviceToMap(map, u"IPHONE_11_PRO_MAX", u"iPhone12,5", 458);
    addDeviceToMap(map, u"IPHONE_SE_2G", u"iPhone12,8", 326);
    addDeviceToMap(map, u"IPOD_TOUCH_1G", u"iPod1,1", 163);
    addDeviceToMap(map, u"IPOD_TOUCH_2G", u"iPod2,1", 163);
    addDeviceToMap(map, u"IPOD_TOUCH_3G", u"iPod3,1", 163);
    addDeviceToMap(map, u"IPOD_TOUCH_4G", u"iPod4,1", 326);
    addDeviceToMap(map, u"IPOD_TOUCH_5G", u"iPod5,1", 326);
    addDeviceToMap(map, u"IPOD_TOUCH_6G", u"iPod7,1", 326);
    addDeviceToMap(map, u"IPOD_TOUCH_7G", u"iPod9,1", 326);
    // 1024 by 768 pixels have a diagonal of 1280, and over 9.7 inches that gives 132.
    addDeviceToMap(map, u"IPAD", u"iPad1,1", 132);
    addDeviceToMap(map, u"IPAD_3G", u"iPad1,2", 132);
    addDeviceToMap(map, u"IPAD_2_WIFI", u"iPad2,1", 132);
    addDeviceToMap(map, u"IPAD_2", u"iPad2,2", 132);
    addDeviceToMap(map, u"IPAD_2_CDMA", u"iPad2,3", 132);
    addDeviceToMap(map, u"IPAD_2V", u"iPad2,4", 132);
    // The small models share the iPad2 family with the larger ones above but have their own
    // density.
    addDeviceToMap(map, u"IPAD_MINI_WIFI", u"iPad2,5", 164);
    addDeviceToMap(map, u"IPAD_MINI", u"iPad2,6", 164);
    addDeviceToMap(map, u"IPAD_MINI_WIFI_CDMA", u"iPad2,7", 164);
    // Double the 132 of the first iPads, at the same screen size.
    addDeviceToMap(map, u"IPAD_3_WIFI", u"iPad3,1", 264);
    addDeviceToMap(map, u"IPAD_3_WIFI_CDMA", u"iPad3,2", 264);
    addDeviceToMap(map, u"IPAD_3", u"iPad3,3", 264);
    addDeviceToMap(map, u"IPAD_4_WIFI", u"iPad3,4", 264);
    addDeviceToMap(map, u"IPAD_4", u"iPad3,5", 264);
    addDeviceToMap(map, u"IPAD_4_GSM_CDMA", u"iPad3,6", 264);
    addDeviceToMap(map, u"IPAD_AIR_WIFI", u"iPad4,1", 264);
    addDeviceToMap(map, u"IPAD_AIR_WIFI_GSM", u"iPad4,2", 264);
    addDeviceToMap(map, u"IPAD_AIR_WIFI_CDMA", u"iPad4,3", 264);
    // The iPad4 family splits here: 4,1 to 4,3 have 264, while 4,4 to 4,9 are small models with
    // 326.
    addDeviceToMap(map, u"IPAD_MINI_RETINA_WIFI", u"iPad4,4", 326);
    addDeviceToMap(map, u"IPAD_MINI_RETINA_WIFI_CDMA", u"iPad4,5", 326);
    addDeviceToMap(map, u"IPAD_MINI_RETINA_WIFI_CELLULAR_CN", u"iPad4,6", 326);
    addDeviceToMap(map, u"IPAD_MINI_3_WIFI", u"iPad4,7", 326);
    addDeviceToMap(map, u"IPAD_MINI_3_WIFI_CELLULAR", u"iPad4,8", 326);
    addDeviceToMap(map, u"IPAD_MINI_3_WIFI_CELLULAR_CN", u"iPad4,9", 326);
    addDeviceToMap(map, u"IPAD_MINI_4_WIFI", u"iPad5,1", 326);
    addDeviceToMap(map, u"IPAD_MINI_4_WIFI_CELLULAR", u"iPad5,2", 326);
    addDeviceToMap(map, u"IPAD_MINI_AIR_2_WIFI", u"iPad5,3", 264);
    addDeviceToMap(map, u"IPAD_MINI_AIR_2_WIFI_CELLULAR", u"iPad5,4", 264);
    addDeviceToMap(map, u"IPAD_PRO_WIFI", u"iPad6,7", 264);
    addDeviceToMap(map, u"IPAD_PRO", u"iPad6,8", 264);
    addDeviceToMap(map, u"IPAD_PRO_97_WIFI", u"iPad6,3", 264);
    addDeviceToMap(map, u"IPAD_PRO_97", u"iPad6,4", 264);
    addDeviceToMap(map, u"IPAD_5_WIFI", u"iPad6,11", 264);
    addDeviceToMap(map, u"IPAD_5_WIFI_CELLULAR", u"iPad6,12", 264);
    addDeviceToMap(map, u"IPAD_PRO_2_WIFI", u"iPad7,1", 264);
    addDeviceToMap(map, u"IPAD_PRO_2_WIFI_CELLULAR", u"iPad7,2", 264);
    addDeviceToMap(map, u"IPAD_PRO_10_5_WIFI", u"iPad7,3", 264);
    addDeviceToMap(map, u"IPAD_PRO_10_5_WIFI_CELLULAR", u"iPad7,4", 264);
    addDeviceToMap(map, u"IPAD_6_WIFI", u"iPad7,5", 264);
    addDeviceToMap(map, u"IPAD_6_WIFI_CELLULAR", u"iPad7,6", 264);
    addDeviceToMap(map, u"IPAD_PRO_11_WIFI", u"iPad8,1", 264);
    addDeviceToMap(map, u"IPAD_PRO_11_WIFI_6GB", u"iPad8,2", 264);
    addDeviceToMap(map, u"IPAD_PRO_11_WIFI_CELLULAR", u"iPad8,3", 264);
    addDeviceToMap(map, u"IPAD_PRO_11_WIFI_CELLULAR_6GB", u"iPad8,4", 264);
    addDeviceToMap(map, u"IPAD_PRO_3_WIFI", u"iPad8,5", 264);
    addDeviceToMap(map, u"IPAD_PRO_3_WIFI_6GB", u"iPad8,6", 264);
    addDeviceToMap(map, u"IPAD_PRO_3_WIFI_CELLULAR", u"iPad8,7", 264);
    addDeviceToMap(map, u"IPAD_PRO_3_WIFI_CELLULAR_6GB", u"iPad8,8", 264);
    addDeviceToMap(map, u"IPAD_PRO_11_2G_WIFI", u"iPad8,9", 264);
    addDeviceToMap(map, u"IPAD_PRO_11_2G_WIFI_CELLULAR", u"iPad8,10", 264);
    addDeviceToMap(map, u"IPAD_PRO_12.9_4G_WIFI", u"iPad8,11", 264);
    addDeviceToMap(map, u"IPAD_PRO_12.9_4G_WIFI_CELLULAR", u"iPad8,12", 264);
    addDeviceToMap(map, u"IPAD_MINI_5G_WIFI", u"iPad11,1", 326);
    addDeviceToMap(map, u"IPAD_MINI_5G_WIFI_CELLULAR", u"iPad11,2", 326);
    addDeviceToMap(map, u"IPAD_AIR_3G_WIFI", u"iPad11,3", 264);
    addDeviceToMap(map, u"IPAD_AIR_3G_WIFI_CELLULAR", u"iPad11,4", 264);
    // A simulator reports the processor architecture of its host instead of a device model, so
    // these three keys stand for any simulated device, and the 264 holds whichever one is chosen.
    addDeviceToMap(map, u"SIMULATOR_32", u"i386", 264);
    addDeviceToMap(map, u"SIMULATOR_64", u"x86_64", 264);
    addDeviceToMap(map, u"SIMULATOR_ARM64", u"arm64", 264);
    return map;
}

// The machine string serves as the key and is also stored in the device. The classifier is only a
// label and plays no part in the lookup.
void IOSDevice::addDeviceToMap(Map& map, const String& classifier, const String& machineString, int32_t ppi) {
    map.put(machineString, make<IOSDevice>(classifier, machineString, ppi));
}

String HWMachine::getMachineString() {
    // The first call passes no buffer and only asks for the length; the second fetches the text.
    size_t size = 0;
    platform::device::sysctlbyname("hw.machine", nullptr, &size, nullptr, 0);
    // One zeroed byte more than reported keeps the text terminated. For "iPhone9,1" the reported
    // size is 10 with its terminator, so the buffer has 11 bytes. If the size query fails, size
    // stays 0 and the result is an empty string.
    std::vector<char> machine(size + 1, 0);
    platform::device::sysctlbyname("hw.machine", machine.data(), &size, nullptr, 0);
    return String::fromUtf8(machine.data());
}

}  // namespace ruv::backend
