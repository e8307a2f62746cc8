// The app's version, read from the one place that states it: the package file, which the host's
// build reads too.
import appPackage from '../../package.json' with { type: 'json' };

export const VERSION = appPackage.version;
