package tgxkit;

/**
 * The Java wallet's message block natives, in the kit's library: sealing a text for the payment
 * gateway under the merchant key, and opening the gateway's sealed reply. A failure throws an
 * Exception whose message is the result code's text.
 */
public class MessageBlock {
    public native String Encrypt(String input, String merchantKey, String merchantKeyId) throws Exception;

    public native String Decrypt(String input, String merchantKey, String merchantKeyId) throws Exception;
}
