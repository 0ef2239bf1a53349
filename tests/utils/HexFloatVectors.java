// Writes hex_float_vectors.h: hexadecimal floating texts (fixed ones and seeded random
// ones) with what the JDK's Double.parseDouble and Float.parseFloat make of them, as
// raw bits, or a failure. Run: java tests/utils/HexFloatVectors.java > tests/utils/hex_float_vectors.h
import java.util.ArrayList;
import java.util.List;
import java.util.Random;

public class HexFloatVectors {
    static final String[] FIXED = {
        "0x1p3", "0X1P3", "0x1p+3", "0x1p-3", "-0x1p3", "+0x1p3", " 0x1p3 ", "\t0x1.8p1\n", "0x1p3f", "0x1p3F",
        "0x1p3d", "0x1p3D", "0x.8p1", "0x1.p1", "0x0p0", "-0x0p0", "0x0.0p-5", "0x1.fffffffffffffp1023",
        "0x1.fffffffffffff8p1023", "0x1.fffffffffffff7ffp1023", "0x1p1024", "0x1p-1022", "0x1p-1074", "0x1p-1075",
        "0x1.0000000000001p-1075", "0x1.8p-1074", "0x1p-1080", "0x1.fffffep127", "0x1.ffffffp127",
        "0x1.fffffefffffffp127", "0x1p128", "0x1p-126", "0x1p-149", "0x1p-150", "0x1.000002p-150", "0x1.8p-149",
        "0x123456789abcdefp-20", "0xABCDEFp0", "0x0000000000000000000001p0", "0x1p99999999999999999999",
        "0x1p-99999999999999999999", "0x.000000000000000000000001p100", "0x1.000000000000080000001p0",
        "0x1.00000100000001p0",
        // Not numbers.
        "0x", "0x1", "0x1.8", "0xp1", "0x.p1", "0x1p", "0x1p+", "0x1pf", "0x1p3x", "0x1q3", "0x1.8.1p1",
        "0x 1p3", "0x1 p3", "0x1p 3", "0xgp1", "1p3", "x1p3", "0x1p3.0", "0x1p3ff", "--0x1p3", "0x-1p3", "0x1p0x1",
    };

    static String bits(String s, boolean dbl) {
        try {
            if (dbl) return String.format("0x%016xull", Double.doubleToRawLongBits(Double.parseDouble(s)));
            return String.format("0x%08xu", Float.floatToRawIntBits(Float.parseFloat(s)));
        } catch (NumberFormatException e) {
            return null;
        }
    }

    static String cText(String s) {
        StringBuilder b = new StringBuilder("\"");
        for (char c : s.toCharArray()) {
            if (c == '\t') b.append("\\t");
            else if (c == '\n') b.append("\\n");
            else if (c == '"' || c == '\\') b.append('\\').append(c);
            else b.append(c);
        }
        return b.append('"').toString();
    }

    public static void main(String[] args) {
        List<String> texts = new ArrayList<>(List.of(FIXED));
        Random r = new Random(20261227L);
        String hex = "0123456789abcdefABCDEF";
        for (int i = 0; i < 400; i++) {
            StringBuilder b = new StringBuilder();
            int sign = r.nextInt(3);
            if (sign == 1) b.append('-');
            if (sign == 2) b.append('+');
            b.append(r.nextBoolean() ? "0x" : "0X");
            int intDigits = r.nextInt(18), fracDigits = r.nextInt(18);
            if (intDigits + fracDigits == 0) intDigits = 1;
            for (int k = 0; k < intDigits; k++) b.append(hex.charAt(r.nextInt(hex.length())));
            if (fracDigits > 0 || r.nextBoolean()) b.append('.');
            for (int k = 0; k < fracDigits; k++) b.append(hex.charAt(r.nextInt(hex.length())));
            b.append(r.nextBoolean() ? 'p' : 'P');
            int e = r.nextInt(2300) - 1150;
            if (e >= 0 && r.nextBoolean()) b.append('+');
            b.append(e);
            int suffix = r.nextInt(6);
            if (suffix < 4) b.append("fFdD".charAt(suffix));
            texts.add(b.toString());
        }
        System.out.println("// Made by tests/utils/HexFloatVectors.java with the JDK (" + System.getProperty("java.version")
                + "): each text with the raw bits Double.parseDouble and Float.parseFloat give, or a failure.");
        System.out.println("#pragma once");
        System.out.println("#include <cstdint>");
        System.out.println("namespace hex_float_vectors {");
        System.out.println("struct Vector {");
        System.out.println("    const char* text;");
        System.out.println("    bool isNumber;");
        System.out.println("    uint64_t doubleBits;");
        System.out.println("    uint32_t floatBits;");
        System.out.println("};");
        System.out.println("inline constexpr Vector VECTORS[] = {");
        for (String t : texts) {
            String d = bits(t, true), f = bits(t, false);
            if ((d == null) != (f == null)) throw new IllegalStateException(t);
            if (d == null) System.out.println("    {" + cText(t) + ", false, 0, 0},");
            else System.out.println("    {" + cText(t) + ", true, " + d + ", " + f + "},");
        }
        System.out.println("};");
        System.out.println("}  // namespace hex_float_vectors");
    }
}
