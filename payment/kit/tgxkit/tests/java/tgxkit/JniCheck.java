package tgxkit;

/**
 * Drives the natives for the JNI test: loads the library by its full path, seals a text, opens a
 * sealed reply and opens a text that is not sealed, printing one line for each.
 *
 * usage: JniCheck LIBRARY MERCHANT_KEY KEY_ID PLAIN SEALED_REPLY
 */
public class JniCheck {
    public static void main(String[] args) {
        System.load(args[0]);
        MessageBlock block = new MessageBlock();
        try {
            System.out.println("sealed=" + block.Encrypt(args[3], args[1], args[2]));
            System.out.println("opened=" + block.Decrypt(args[4], args[1], ""));
        } catch (Exception e) {
            System.out.println("unexpected=" + e.getMessage());
        }
        try {
            block.Decrypt("version=1.0&session-key=x&mac=AAAA&message=AAAA", args[1], "");
            System.out.println("failure=none");
        } catch (Exception e) {
            System.out.println("failure=" + e.getMessage());
        }
    }
}
